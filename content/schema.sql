/*
 * Proceedings database of MIRZO 2012: tables, view and indexes.
 *
 * Loaded by mirzo2012-make-image into a fresh UTF8 database before the rows of a source folder,
 * and by the tests before tests/fixture/fixture.sql.  The program only reads
 * these relations.
 */

/* Paper categories.  "Todas/All" is the search page's no-filter item, so no
   category may carry that name (nor plain "Todas"). */
CREATE TABLE CAT_TRABALHOS (
    ID_CTT   INTEGER      NOT NULL,
    NOME_CAT VARCHAR(100) NOT NULL,
    CONSTRAINT PK_CAT_TRABALHOS PRIMARY KEY (ID_CTT),
    CONSTRAINT CK_CAT_TRABALHOS_NOME CHECK (NOME_CAT <> 'Todas/All' AND NOME_CAT <> 'Todas')
);

/* Presentation formats (oral, poster, round table...). */
CREATE TABLE FORMA_TRABALHOS (
    ID_FMT INTEGER     NOT NULL,
    NOME   VARCHAR(40) NOT NULL,
    CONSTRAINT PK_FORMA_TRABALHOS PRIMARY KEY (ID_FMT)
);

/* Papers.  STATUS 'S' marks a published paper; any other value ('N' not
   accepted, 'P' pending...) keeps the paper out of every list. */
CREATE TABLE TRABALHOS (
    ID_TRA INTEGER      NOT NULL,
    TITULO VARCHAR(500) NOT NULL,
    ID_FMT INTEGER      NOT NULL,
    ID_CTT INTEGER      NOT NULL,
    STATUS CHAR(1)      NOT NULL,
    CONSTRAINT PK_TRABALHOS PRIMARY KEY (ID_TRA),
    CONSTRAINT FK_TRABALHOS_FORMA FOREIGN KEY (ID_FMT) REFERENCES FORMA_TRABALHOS (ID_FMT),
    CONSTRAINT FK_TRABALHOS_CATEGORIA FOREIGN KEY (ID_CTT) REFERENCES CAT_TRABALHOS (ID_CTT)
);

/* Authors, names as they were typed in. */
CREATE TABLE AUTORES (
    ID_AUT INTEGER      NOT NULL,
    NOME   VARCHAR(150) NOT NULL,
    CONSTRAINT PK_AUTORES PRIMARY KEY (ID_AUT)
);

/* Which author wrote which paper; ORDEM is the author's place on the paper. */
CREATE TABLE TRAB_AUTOR (
    ID_TRA INTEGER NOT NULL,
    ID_AUT INTEGER NOT NULL,
    ORDEM  INTEGER,
    CONSTRAINT PK_TRAB_AUTOR PRIMARY KEY (ID_TRA, ID_AUT),
    CONSTRAINT FK_TRAB_AUTOR_TRABALHO FOREIGN KEY (ID_TRA) REFERENCES TRABALHOS (ID_TRA),
    CONSTRAINT FK_TRAB_AUTOR_AUTOR FOREIGN KEY (ID_AUT) REFERENCES AUTORES (ID_AUT)
);

/* Rooms and places of the programme. */
CREATE TABLE SALAS_LOCAIS (
    SSL_CODIGO    INTEGER NOT NULL,
    SSL_DESCRICAO VARCHAR(50),
    CONSTRAINT PK_SALAS_LOCAIS PRIMARY KEY (SSL_CODIGO)
);

/* Sessions.  DIA is display text such as '15/10/2012 - Segunda-feira' and is
   compared as it stands; HINICIAL and HFINAL are 'hh:mm' texts and may be
   empty. */
CREATE TABLE SESSAO (
    ID_SES      INTEGER NOT NULL,
    NOME_SESSAO VARCHAR(100),
    SSL_CODIGO  INTEGER NOT NULL,
    DIA         VARCHAR(100),
    HINICIAL    CHAR(5),
    HFINAL      CHAR(5),
    CONSTRAINT PK_SESSAO PRIMARY KEY (ID_SES),
    CONSTRAINT FK_SESSAO_SALA FOREIGN KEY (SSL_CODIGO) REFERENCES SALAS_LOCAIS (SSL_CODIGO)
);

/* Papers presented in each session; ID_POS is the order of presentation. */
CREATE TABLE TRABALHOS_SESSAO (
    ID_TRA INTEGER NOT NULL,
    ID_SES INTEGER NOT NULL,
    ID_POS INTEGER,
    CONSTRAINT PK_TRABALHOS_SESSAO PRIMARY KEY (ID_TRA, ID_SES),
    CONSTRAINT FK_TRABALHOS_SESSAO_TRABALHO FOREIGN KEY (ID_TRA) REFERENCES TRABALHOS (ID_TRA),
    CONSTRAINT FK_TRABALHOS_SESSAO_SESSAO FOREIGN KEY (ID_SES) REFERENCES SESSAO (ID_SES)
);

/* The sessions of one day are selected by DIA equality. */
CREATE INDEX IDX_SESSAO_DIA ON SESSAO (DIA);

/* The papers lists come in title order (stored, or upper-cased) and the authors list in
   upper-cased name order: read through these indexes, a list's first rows come without a sort
   of every paper or name, and a row further down costs only the index entries before it. */
CREATE INDEX IDX_TRABALHOS_TITULO ON TRABALHOS (TITULO);
CREATE INDEX IDX_TRABALHOS_TITULO_UPPER ON TRABALHOS COMPUTED BY (UPPER(TITULO));
CREATE INDEX IDX_AUTORES_NOME_UPPER ON AUTORES COMPUTED BY (UPPER(NOME));
/* The authors list in Portuguese alphabetical order: its first rows without a sort of every name.
   (No such index fits a title: its Unicode key would exceed the longest key an index takes.) */
CREATE INDEX IDX_AUTORES_NOME_UNICODE ON AUTORES COMPUTED BY (UPPER(NOME) COLLATE UNICODE);

/*
 * One row per paper that has at least one author link, with every author
 * name of the paper in AUTORES, joined by ', ' in ORDEM order.
 *
 * The names are gathered per paper by a correlated subquery over the paper's
 * links (primary key TRAB_AUTOR(ID_TRA, ...)), ordered in a derived table
 * before LIST() sees them; the EXISTS keeps papers without links out.  No
 * GROUP BY over the title, so a condition on ID_TRA, STATUS or ID_CTT from
 * the outer query is applied to TRABALHOS before any name is gathered.
 * AUTORES is cast to VARCHAR(500) so that clients read a plain text.
 */
CREATE VIEW PROC_TRAB_AUTORES (ID_TRA, TITULO, AUTORES, ID_CTT, ID_FMT, STATUS) AS
SELECT
    T.ID_TRA,
    T.TITULO,
    CAST((SELECT LIST(N.NOME, ', ')
            FROM (SELECT A.NOME
                    FROM TRAB_AUTOR TA
                    JOIN AUTORES A ON A.ID_AUT = TA.ID_AUT
                   WHERE TA.ID_TRA = T.ID_TRA
                   ORDER BY TA.ORDEM, TA.ID_AUT) N) AS VARCHAR(500)),
    T.ID_CTT,
    T.ID_FMT,
    T.STATUS
FROM TRABALHOS T
WHERE EXISTS (SELECT 1 FROM TRAB_AUTOR X WHERE X.ID_TRA = T.ID_TRA);
