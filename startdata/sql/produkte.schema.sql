-- Product table of the start data. ARTNR holds whole numbers, as the item grid writes a typed
-- product number back; STAFFEL holds the price scale as quantity=price entries separated by ";".
CREATE TABLE PRODUKTE (
  ID INTEGER PRIMARY KEY,
  ARTNR VARCHAR(30),
  BEZEICHNUNG VARCHAR(255),
  EINHEIT VARCHAR(10),
  PREIS NUMERIC(12,4),
  MWST NUMERIC(5,2),
  STAFFEL VARCHAR(40)
);
