/*
 * What the references of a paper add to the proceedings schema: its DOI, its pages in the
 * proceedings and the language of its title.  Optional: the program reads a database without
 * this table (made before it, or by other tools) as it always did, and its references then go
 * without these fields.  Loaded after schema.sql.
 */
CREATE TABLE TRAB_REFERENCIA (
    ID_TRA  INTEGER      NOT NULL,
    DOI     VARCHAR(200),
    PAGINAS VARCHAR(20),
    IDIOMA  VARCHAR(10),
    CONSTRAINT PK_TRAB_REFERENCIA PRIMARY KEY (ID_TRA),
    CONSTRAINT FK_TRAB_REFERENCIA_TRABALHO FOREIGN KEY (ID_TRA) REFERENCES TRABALHOS (ID_TRA)
);
