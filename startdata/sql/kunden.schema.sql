-- The mail-job server's account table: one row per customer account. LIZENZ is the user
-- identification in a job mail's subject, KONTONR the account (its folder Server/Kunden/%08d),
-- EMAIL the only address whose jobs are taken, GUELTIG 1 while the account is served.
CREATE TABLE KUNDEN (
  KONTONR INTEGER NOT NULL,
  LIZENZ VARCHAR(40) NOT NULL,
  GUELTIG INTEGER NOT NULL DEFAULT 1,
  EMAIL VARCHAR(255),
  FIRMA VARCHAR(255)
);
CREATE INDEX KUNDEN_LIZENZ ON KUNDEN (LIZENZ);
