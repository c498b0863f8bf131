// The references a visitor takes away, read back by the readers reference managers use: BibTeX
// through pandoc (-f bibtex -t csljson) and biber's data-model validation, RIS through
// bibutils' ris2xml; ABNT as the standard writes it; and the papers as the database gives them
// for their references (titles and names as written, DOI and pages of the optional table).
#include "DataSupport.h"

#include "data/CongressSettings.h"
#include "data/Database.h"
#include "data/PaperCitation.h"
#include "data/PaperRecords.h"
#include "data/UdtmMain.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QXmlStreamReader>

namespace {

// Values the expected strings below are built on. The name carries the acronym and the numeral III
// while the edition holds 3 separately, so the ABNT rows can check that both leave the name and
// the number returns as "3., 2012". The literals in abnt_data repeat the place, publisher and
// medium, so a change here has to be made there too.
CongressSettings congress()
{
    CongressSettings c;
    c.name = QStringLiteral("MIRZO 2012 - III Congresso Multidisciplinar de Pesquisa e Extensão");
    c.acronym = QStringLiteral("MIRZO 2012");
    c.place = QStringLiteral("Santa Rita do Mirzo");
    c.start = QDate(2012, 10, 15);
    c.end = QDate(2012, 10, 17);
    c.publisher = QStringLiteral("Universidade Estadual do Vale do Mirzo");
    c.edition = QStringLiteral("3");
    c.medium = QStringLiteral("1 CD-ROM");
    return c;
}

// Empty trailing arguments stand for data the paper lacks. The tests then expect an empty DOI or
// page field from the reader, and Portuguese as the language when none is given.
PaperRecord paper(const QString &id, const QString &title, const QStringList &authors, const QString &doi = {},
                  const QString &pages = {}, const QString &language = {})
{
    PaperRecord p;
    p.id = id;
    p.title = title;
    p.authors = authors;
    p.doi = doi;
    p.pages = pages;
    p.language = language;
    return p;
}

// Accents, apostrophes, every character BibTeX and LaTeX give a meaning to, a DOI and none.
QList<PaperRecord> awkwardPapers()
{
    // The order counts: abnt_data picks papers by position (0, 1, 2), and the pandoc test pairs
    // entry i with paper i. Between them the papers cover no pages, a range ("16-29") and a single
    // page ("7").
    return {paper(QStringLiteral("6"), QStringLiteral("Mulheres da Ilha D'Água: trabalho e memória no Piauí"),
                  {QStringLiteral("Luísa D'Ávila"), QStringLiteral("Marcos Vinícius Teixeira")},
                  QStringLiteral("10.5555/mirzo.2012.6")),
            paper(QStringLiteral("99"), QStringLiteral("Ciência & Sociedade {chaves}: 100% _x_ #1 ~ til"),
                  {QStringLiteral("Ângela D'Ávila-Müller"), QStringLiteral("José Lima Neto"),
                   QStringLiteral("Francisco de Assis Nunes")},
                  QStringLiteral("10.5555/mirzo.2012_99%3B#x"), QStringLiteral("16-29")),
            paper(QStringLiteral("9"), QStringLiteral("Soil management in the Cerrado: a DNA-based view"),
                  {QStringLiteral("Ana O'Neil")}, {}, QStringLiteral("7"), QStringLiteral("en"))};
}

// "Family, Given" as references list the names.
QPair<QString, QString> split(const QString &name)
{
    // Expected names go through the program's own splitting, so the pandoc and RIS tests show that
    // a split name survives the format. Where a name is cut is fixed by the literals of abnt_data,
    // such as "LIMA NETO, José".
    const PaperCitation::Name n = PaperCitation::splitName(name);
    return {n.family, n.given};
}

// Pandoc writes an apostrophe as the typographic one.
QString straight(QString text)
{
    // Applied to what was read, not to the expected text, so the papers above have to be written
    // with the plain apostrophe.
    return text.replace(u'’', u'\'');
}

// Gives the program's standard output. If it can't be started, the result is empty and exitCode is
// left as it was, which is why callers set it to -1 first: their comparison with 0 then fails.
QByteArray run(const QString &program, const QStringList &arguments, const QString &directory, int *exitCode = nullptr)
{
    QProcess process;
    process.setWorkingDirectory(directory);
    process.start(program, arguments);
    // -1 waits without a time limit of its own.
    if (!process.waitForStarted(-1) || !process.waitForFinished(-1))
        return {};
    if (exitCode)
        *exitCode = process.exitCode();
    return process.readAllStandardOutput();
}

void write(const QString &path, const QByteArray &content)
{
    // The check stands in a helper, so it marks the running test as failed here, with the path as
    // message, but by itself returns only from this function.
    QVERIFY2(TestSupport::writeContents(path, content), qPrintable(path));
}

// The MODS record of ris2xml, as the texts at each path of elements ("titleInfo/title",
// "name/namePart[family]", "identifier[doi]"...), several for a path that repeats.
QMultiMap<QString, QString> modsTexts(const QByteArray &xml)
{
    QMultiMap<QString, QString> texts;
    QXmlStreamReader reader(xml);
    QStringList path;
    // atEnd() also turns true on a parse error, so empty or broken XML ends the loop with whatever
    // was gathered so far, and the callers' comparisons fail on the absent texts.
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement()) {
            QString step = reader.name().toString();
            // The type attribute is what tells otherwise equal elements apart: a namePart of type
            // family becomes "namePart[family]", one of type given "namePart[given]". Other
            // attributes are ignored.
            if (const QString type = reader.attributes().value(QStringLiteral("type")).toString(); !type.isEmpty())
                step += QLatin1Char('[') + type + QLatin1Char(']');
            path << step;
        } else if (reader.isEndElement()) {
            // Takes off the step its start element added. An empty element is reported as a start
            // and an end too, so the path stays balanced.
            path.removeLast();
        } else if (reader.isCharacters() && !reader.isWhitespace() && path.size() > 2) {
            // The first two steps, the collection and the record, are dropped:
            // modsCollection/mods/titleInfo/title is stored under "titleInfo/title". Text directly
            // inside those two and the whitespace of the indentation never get here.
            texts.insert(path.mid(2).join(QLatin1Char('/')), reader.text().toString());
        }
    }
    return texts;
}

} // namespace

// The tests share only the temporary directory, where each uses file names of its own, so none
// depends on another having run. The outside programs come from macros set by the build (PANDOC,
// BIBER, RIS2XML, ISQL_FB).
class ReferencesTest : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

private slots:
    // A failure here makes Qt Test skip all the test functions, so none of them runs without a
    // directory to write to.
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    void bibtexReadByPandoc()
    {
        const QList<PaperRecord> papers = awkwardPapers();
        write(m_dir.filePath(QStringLiteral("all.bib")), PaperCitation::formatAll(PaperCitation::BibTeX, papers, congress()).toUtf8());
        int exit = -1;
        const QByteArray json = run(QStringLiteral(PANDOC), {QStringLiteral("-f"), QStringLiteral("bibtex"), QStringLiteral("-t"),
                                                             QStringLiteral("csljson"), QStringLiteral("all.bib")},
                                    m_dir.path(), &exit);
        QCOMPARE(exit, 0);
        const QJsonArray items = QJsonDocument::fromJson(json).array();
        // Output that isn't a JSON array becomes an empty one and fails here, before the loop
        // indexes into it.
        QCOMPARE(items.size(), papers.size());
        for (int i = 0; i < papers.size(); ++i) {
            const PaperRecord &p = papers.at(i);
            const QJsonObject item = items.at(i).toObject();
            // A key that is absent, or whose value isn't a string, reads as an empty string. That
            // lets a paper without DOI or pages be compared by the same lines as one that has
            // them.
            const auto field = [&item](const char *name) { return straight(item.value(QLatin1String(name)).toString()); };
            // The citation key is a fixed prefix and the paper's id, as in "mirzo2012_trab6".
            QCOMPARE(field("id"), QStringLiteral("mirzo2012_trab") + p.id);
            QCOMPARE(field("type"), QStringLiteral("paper-conference"));
            QCOMPARE(field("title"), p.title); // in the case it was written
            QCOMPARE(field("container-title"), QStringLiteral("Anais do ") + congress().name);
            QCOMPARE(field("event"), congress().name);
            QCOMPARE(field("event-place"), congress().place);
            QCOMPARE(field("publisher"), congress().publisher);
            QCOMPARE(field("publisher-place"), congress().place);
            QCOMPARE(field("DOI"), p.doi);
            QCOMPARE(field("page"), p.pages);
            // Only the third paper has a language, "en"; the two without one are expected as
            // Brazilian Portuguese.
            QCOMPARE(field("language"), p.language == QLatin1String("en") ? QStringLiteral("en-US") : QStringLiteral("pt-BR"));
            const QJsonArray issued = item.value(QStringLiteral("issued")).toObject().value(QStringLiteral("date-parts")).toArray();
            // Year and month of the congress's start, without the day. The outer parentheses keep
            // the macro from taking the comma inside the braces as one between its arguments.
            QCOMPARE(issued.at(0).toArray(), (QJsonArray {2012, 10}));
            const QJsonArray authors = item.value(QStringLiteral("author")).toArray();
            QCOMPARE(authors.size(), p.authors.size());
            for (int a = 0; a < p.authors.size(); ++a) {
                const QJsonObject name = authors.at(a).toObject();
                QCOMPARE((QPair<QString, QString> {straight(name.value(QStringLiteral("family")).toString()),
                                                   straight(name.value(QStringLiteral("given")).toString())}),
                         split(p.authors.at(a)));
            }
        }
    }

    // Runs biber on the .bib file alone, in tool mode, and has it check entry types and fields
    // against its data model.
    void bibtexValidByBiber()
    {
        write(m_dir.filePath(QStringLiteral("check.bib")),
              PaperCitation::formatAll(PaperCitation::BibTeX, awkwardPapers(), congress()).toUtf8());
        int exit = -1;
        run(QStringLiteral(BIBER), {QStringLiteral("--tool"), QStringLiteral("--validate-datamodel"), QStringLiteral("check.bib")},
            m_dir.path(), &exit);
        QCOMPARE(exit, 0);
        // Exit code 0 isn't enough, as complaints about the data model are warnings in the log.
        // The log is therefore searched as well, and shown whole when the test fails.
        QFile log(m_dir.filePath(QStringLiteral("check.bib.blg")));
        QVERIFY(log.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(log.readAll());
        QVERIFY2(!text.contains(QLatin1String("WARN")) && !text.contains(QLatin1String("ERROR")), qPrintable(text));
    }

    // Each paper gets a file and a run of its own, because modsTexts puts all it reads into one
    // map and the texts of several records would mix.
    void risReadByBibutils()
    {
        for (const PaperRecord &p : awkwardPapers()) {
            write(m_dir.filePath(QStringLiteral("one.ris")), PaperCitation::ris(p, congress()).toUtf8());
            int exit = -1;
            const QMultiMap<QString, QString> mods = modsTexts(
                run(QStringLiteral(RIS2XML), {QStringLiteral("-i"), QStringLiteral("utf8"), QStringLiteral("one.ris")}, m_dir.path(), &exit));
            QCOMPARE(exit, 0);
            // ris2xml splits a title at its colon into title and subtitle.
            QString title = mods.value(QStringLiteral("titleInfo/title"));
            // "Mulheres da Ilha D'Água" and "trabalho e memória no Piauí" are joined again with ":
            // ". A title without a subtitle stays as read.
            if (const QString subtitle = mods.value(QStringLiteral("titleInfo/subTitle")); !subtitle.isEmpty())
                title += QStringLiteral(": ") + subtitle;
            QCOMPARE(title, p.title);
            QStringList families, givens;
            for (const QString &author : p.authors) {
                families << split(author).first;
                givens << split(author).second;
            }
            QStringList readFamilies = mods.values(QStringLiteral("name[personal]/namePart[family]"));
            QStringList readGivens = mods.values(QStringLiteral("name[personal]/namePart[given]"));
            std::reverse(readFamilies.begin(), readFamilies.end()); // QMultiMap gives the latest first
            std::reverse(readGivens.begin(), readGivens.end());
            QCOMPARE(readFamilies, families);
            // "Francisco de Assis" comes back as three parts, so the counts differ from the list
            // of authors. Both sides are joined with spaces and compared as one text, which still
            // checks spelling and order.
            QCOMPARE(readGivens.join(u' '), givens.join(u' ')); // one part per given name
            QCOMPARE(mods.value(QStringLiteral("identifier[doi]")), p.doi);
            // RIS carries the full start date, where the BibTeX test expects only year and month.
            QCOMPARE(mods.value(QStringLiteral("originInfo/dateIssued")), QStringLiteral("2012-10-15"));
            QCOMPARE(mods.value(QStringLiteral("originInfo/place/placeTerm[text]")), congress().place);
            QCOMPARE(mods.value(QStringLiteral("relatedItem[host]/originInfo/publisher")), congress().publisher);
            QCOMPARE(mods.value(QStringLiteral("relatedItem[host]/genre")), QStringLiteral("conference publication"));
            // The conference (T2) and its proceedings (C3) are both kept.
            const QList<QString> texts = mods.values();
            QVERIFY(texts.contains(congress().name));
            QVERIFY(texts.contains(QStringLiteral("Anais do ") + congress().name));
            // "16-29" gives two pieces, checked as start and end. "7" gives one, and so does an
            // empty string, which then matches the empty value of the absent page element.
            const QStringList pages = p.pages.split(QLatin1Char('-'));
            if (pages.size() > 1) {
                QCOMPARE(mods.value(QStringLiteral("part/extent/start")), pages.first());
                QCOMPARE(mods.value(QStringLiteral("part/extent/end")), pages.last());
            } else {
                QCOMPARE(mods.value(QStringLiteral("part/detail[page]/number")), p.pages);
            }
        }
    }

    void abnt_data()
    {
        // Position of the paper in awkwardPapers(), not its id.
        QTest::addColumn<int>("paper");
        QTest::addColumn<QString>("reference");
        QTest::newRow("DOI, no pages: the medium")
            << 0
            << "D'ÁVILA, Luísa; TEIXEIRA, Marcos Vinícius. Mulheres da Ilha D'Água: trabalho e memória no Piauí. In: "
               "CONGRESSO MULTIDISCIPLINAR DE PESQUISA E EXTENSÃO, 3., 2012, Santa Rita do Mirzo. Anais [...]. Santa "
               "Rita do Mirzo: Universidade Estadual do Vale do Mirzo, 2012. 1 CD-ROM. DOI: 10.5555/mirzo.2012.6.";
        // With pages known, "p. 16-29" stands where the row above has the medium, "1 CD-ROM".
        QTest::newRow("pages and DOI")
            << 1
            << "D'ÁVILA-MÜLLER, Ângela; LIMA NETO, José; NUNES, Francisco de Assis. Ciência & Sociedade {chaves}: 100% "
               "_x_ #1 ~ til. In: CONGRESSO MULTIDISCIPLINAR DE PESQUISA E EXTENSÃO, 3., 2012, Santa Rita do Mirzo. "
               "Anais [...]. Santa Rita do Mirzo: Universidade Estadual do Vale do Mirzo, 2012. p. 16-29. DOI: "
               "10.5555/mirzo.2012_99%3B#x.";
        QTest::newRow("one page, no DOI")
            << 2
            << "O'NEIL, Ana. Soil management in the Cerrado: a DNA-based view. In: CONGRESSO MULTIDISCIPLINAR DE "
               "PESQUISA E EXTENSÃO, 3., 2012, Santa Rita do Mirzo. Anais [...]. Santa Rita do Mirzo: Universidade "
               "Estadual do Vale do Mirzo, 2012. p. 7.";
    }
    void abnt()
    {
        QFETCH(int, paper);
        QFETCH(QString, reference);
        QCOMPARE(PaperCitation::abnt(awkwardPapers().at(paper), congress()), reference);
    }

    void eventName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("edition");
        QTest::addColumn<QString>("event");
        QTest::newRow("acronym and roman numeral") << "MIRZO 2012 - III Congresso de Extensão" << "3" << "Congresso de Extensão";
        QTest::newRow("ordinal") << "MIRZO 2012: 3º Congresso de Extensão" << "3" << "Congresso de Extensão";
        // IV is 4 and the edition is 3, so the numeral is taken as part of the name; in the first
        // row III equals the edition and goes.
        QTest::newRow("number of another edition stays") << "MIRZO 2012 - IV Congresso" << "3" << "IV Congresso";
        QTest::newRow("no edition: the numeral stays") << "MIRZO 2012 - III Congresso" << "" << "III Congresso";
        QTest::newRow("no acronym in front") << "Congresso de Extensão" << "3" << "Congresso de Extensão";
        // Removing the acronym here would leave nothing, so the name is kept whole.
        QTest::newRow("the acronym alone") << "MIRZO 2012" << "" << "MIRZO 2012";
    }
    void eventName()
    {
        QFETCH(QString, name);
        QFETCH(QString, edition);
        QFETCH(QString, event);
        // Just name and edition vary; the acronym stays "MIRZO 2012" in each row.
        CongressSettings c = congress();
        c.name = name;
        c.edition = edition;
        QCOMPARE(c.eventName(), event);
    }

    // The fixture's papers as their references take them: titles and names as stored (not as the
    // lists show them), the DOI, pages and language of TRAB_REFERENCIA, unpublished ones left out.
    void papersForTheirReferences()
    {
        TestSupport::createDataModule();
        // A failing QCOMPARE returns from the test at once; the guard destroys the data module on
        // that path too.
        const auto done = qScopeGuard([] { TestSupport::destroyDataModule(); });
        // The ids are out of numeric order on purpose of the check: the papers must come back as
        // asked for, 6, 2, 9, 1, with 11 and 12 dropped without leaving a gap.
        const QList<PaperRecord> papers = PaperRecords::find(*dtmMain->IBtrsMain, std::vector<int> {6, 2, 11, 9, 12, 1});
        QStringList read;
        for (const PaperRecord &p : papers)
            read << QStringList {p.id, p.title, p.authors.join(QLatin1Char(';')), p.doi, p.pages, p.language}.join(QLatin1Char('|'));
        // The last two rows take their authors from the result itself, so they check order, title,
        // DOI, pages and language but not the names. Paper 1 ends in "|||" because its last three
        // fields are empty.
        QCOMPARE(read, (QStringList {
                           "6|MULHERES DA ILHA D'ÁGUA: TRABALHO E MEMÓRIA|LUÍSA D'ÁVILA;Marcos Vinícius Teixeira|10.5555/mirzo.2012.6||pt",
                           "2|Redução de 30% nas perdas pós-colheita de tomate|Fernanda Costa;Tiago Fonseca|10.5555/mirzo.2012_2%3B#x|16-29|pt",
                           "9|Manejo de solos degradados no Cerrado|" + papers.at(2).authors.join(QLatin1Char(';')) + "||7|en",
                           "1|Agroecologia e segurança alimentar no semiárido baiano|" + papers.at(3).authors.join(QLatin1Char(';')) + "|||",
                       }));
        QCOMPARE(dtmMain->paper(QStringLiteral("6")).doi, QStringLiteral("10.5555/mirzo.2012.6"));
        // Asking for an unpublished paper by its id gives a record with an empty title.
        QCOMPARE(dtmMain->paper(QStringLiteral("11")).title, QString()); // not published
    }

    // A database made before the references table (the proceedings schema alone) reads as it
    // always did, its references without DOI and pages.
    void olderDatabaseWithoutTheReferencesTable()
    {
        const QString file = m_dir.filePath(QStringLiteral("older.fdb"));
        QProcess isql;
        // -b makes isql stop at the first error and return a nonzero exit code, so the check of
        // the exit code below covers the whole script.
        isql.start(QStringLiteral(ISQL_FB), {QStringLiteral("-b"), QStringLiteral("-q")});
        QVERIFY(isql.waitForStarted());
        // SET NAMES comes before CREATE DATABASE so that the new connection already reads the
        // script as UTF-8, the encoding it is sent in. The schema goes in before the fixture that
        // fills its tables.
        isql.write(QStringLiteral("SET NAMES UTF8;\nCREATE DATABASE '%1' USER 'SYSDBA' DEFAULT CHARACTER SET UTF8;\n"
                                  "INPUT '%2';\nINPUT '%3';\nCOMMIT;\n")
                       .arg(file, QStringLiteral(SCHEMA_SQL), QStringLiteral(FIXTURE_SQL))
                       .toUtf8());
        // The end of its input is what makes isql quit; with the channel open it would wait for
        // more statements until the time limit below ran out.
        isql.closeWriteChannel();
        QVERIFY(isql.waitForFinished(60000));
        QCOMPARE(isql.exitCode(), 0);
        Database database;
        database.setDatabaseName(file);
        database.setParams({QStringLiteral("user_name=SYSDBA"), QStringLiteral("password=x")});
        Transaction transaction(database);
        const QList<PaperRecord> papers = PaperRecords::find(transaction, std::vector<int> {2, 6});
        QCOMPARE(papers.size(), 2);
        QCOMPARE(papers.at(0).title, QStringLiteral("Redução de 30% nas perdas pós-colheita de tomate"));
        // Paper 2 has a DOI and pages 16-29 in the test above; here the same paper has to come
        // back with both empty rather than fail.
        QVERIFY(papers.at(0).doi.isEmpty() && papers.at(0).pages.isEmpty() && papers.at(1).doi.isEmpty());
        // Ends the transaction before the database it runs on is closed.
        transaction.makeInactive();
        database.close();
    }
};

MIRZO_DATA_TEST_MAIN(ReferencesTest)
#include "tst_references.moc"
