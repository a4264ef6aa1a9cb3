-- Sample products of the start data.
INSERT INTO PRODUKTE (ID, ARTNR, BEZEICHNUNG, EINHEIT, PREIS, MWST, STAFFEL) VALUES (1, 'B-100', 'Bürostuhl Komfort', 'Stk', 189.9, 20, '');
INSERT INTO PRODUKTE (ID, ARTNR, BEZEICHNUNG, EINHEIT, PREIS, MWST, STAFFEL) VALUES (2, 'K-200', 'Kaffeebohnen, Röstung mittel', 'kg', 24.5, 10, '10;23,50;20;22,00');
INSERT INTO PRODUKTE (ID, ARTNR, BEZEICHNUNG, EINHEIT, PREIS, MWST, STAFFEL) VALUES (3, 'S-300', 'Schulung Übersichtsmodul', 'Std', 95, 20, '');
