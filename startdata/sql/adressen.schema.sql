-- Address table of the start data. Portable SQL: the build makes the SQLite database from it,
-- and the PostgreSQL schema includes it. SUCHBEGRIFF, the column the address search looks in
-- until the user picks another, is filled by the database from the names and the town, so a new
-- address is found as soon as it is stored (the profile names it among the auto columns).
CREATE TABLE ADRESSEN (
  ID INTEGER PRIMARY KEY,
  KUNDENNR INTEGER,
  ANREDE VARCHAR(20),
  TITEL VARCHAR(30),
  VORNAME VARCHAR(50),
  ZUNAME VARCHAR(50),
  FIRMA VARCHAR(80),
  ABTEILUNG VARCHAR(80),
  STRASSE VARCHAR(80),
  PLZ VARCHAR(10),
  ORT VARCHAR(50),
  LAND VARCHAR(10),
  UID VARCHAR(20),
  EMAIL VARCHAR(80),
  HANDY VARCHAR(30),
  TELEFON VARCHAR(30),
  FAX VARCHAR(30),
  OPTIONAL VARCHAR(80),
  INFO VARCHAR(255),
  DU VARCHAR(1),
  ERFASST TIMESTAMP,
  VAR1 VARCHAR(80),
  VAR2 VARCHAR(80),
  VAR3 VARCHAR(80),
  VAR4 VARCHAR(80),
  VAR5 VARCHAR(80),
  SUCHBEGRIFF VARCHAR(400) GENERATED ALWAYS AS (TRIM(COALESCE(FIRMA, '') || ' ' ||
    COALESCE(VORNAME, '') || ' ' || COALESCE(ZUNAME, '') || ' ' || COALESCE(ORT, ''))) STORED
);
