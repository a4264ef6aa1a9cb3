-- Sample addresses of the start data.
INSERT INTO ADRESSEN (ID, KUNDENNR, ANREDE, TITEL, VORNAME, ZUNAME, FIRMA, ABTEILUNG, STRASSE, PLZ, ORT, LAND, UID, EMAIL, HANDY, TELEFON, FAX, OPTIONAL, INFO, DU, ERFASST)
VALUES (1, 1001, 'Herr', 'Dr.', 'Jürgen', 'Müller', '', '', 'Hauptstraße 12', '1010', 'Wien', '43', '', 'juergen.mueller@example.at', '', '+43 1 2345678', '', '', 'Stammkunde', '', '2024-01-15 09:30:00');
INSERT INTO ADRESSEN (ID, KUNDENNR, ANREDE, TITEL, VORNAME, ZUNAME, FIRMA, ABTEILUNG, STRASSE, PLZ, ORT, LAND, UID, EMAIL, HANDY, TELEFON, FAX, OPTIONAL, INFO, DU, ERFASST)
VALUES (2, 1002, 'Frau', '', 'Sophie', 'Größwang', 'Bäckerei Größwang', '', 'Mühlgasse 3', '8010', 'Graz', '43', 'ATU12345678', 'office@example.at', '+43 664 1234567', '', '', '', '', '', '2024-02-01 14:00:00');
INSERT INTO ADRESSEN (ID, KUNDENNR, ANREDE, TITEL, VORNAME, ZUNAME, FIRMA, ABTEILUNG, STRASSE, PLZ, ORT, LAND, UID, EMAIL, HANDY, TELEFON, FAX, OPTIONAL, INFO, DU, ERFASST)
VALUES (3, 1003, 'Herr', '', 'Lukas', 'Öztürk', 'Öztürk & Söhne GmbH', 'Einkauf', 'Königsallee 7', '40212', 'Düsseldorf', '49', 'DE123456789', 'einkauf@example.de', '', '+49 211 998877', '', '', '', '1', '2024-03-10 11:15:00');
