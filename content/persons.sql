/*
 * The organizer's grouping of the authors' names into persons (authors.csv's column person):
 * the names given one person are one entry of the authors list, however they are spelled; names
 * given different persons stay apart, however alike.  A name without a row here is grouped by
 * its folded form (case, accents, punctuation and spacing ignored).  Optional: the program reads
 * a database without this table as it always did.  Loaded after schema.sql.
 */
CREATE TABLE AUTOR_PESSOA (
    ID_AUT INTEGER      NOT NULL,
    PESSOA VARCHAR(150) NOT NULL,
    CONSTRAINT PK_AUTOR_PESSOA PRIMARY KEY (ID_AUT),
    CONSTRAINT FK_AUTOR_PESSOA_AUTOR FOREIGN KEY (ID_AUT) REFERENCES AUTORES (ID_AUT)
);
