-- PostgreSQL schema of the shared store: the same tables as the start data.
-- psql -v ON_ERROR_STOP=1 -f startdata/postgresql/schema.sql <database>
\ir ../sql/adressen.schema.sql
\ir ../sql/produkte.schema.sql
\ir ../sql/dokumente.schema.sql
\ir dokumente.identity.sql
