-- Product table of the start data; STAFFEL holds the price scale as quantity;price pairs.
CREATE TABLE PRODUKTE (
  ID INTEGER PRIMARY KEY,
  ARTNR VARCHAR(30),
  BEZEICHNUNG VARCHAR(255),
  EINHEIT VARCHAR(10),
  PREIS NUMERIC(12,4),
  MWST NUMERIC(5,2),
  STAFFEL VARCHAR(40)
);
