#include "data/UdtmMain.h"

#include "data/AgendaStore.h"
#include "data/ListModels.h"
#include "data/PaperRecords.h"
#include "data/ProgramDirectory.h"
#include "data/Queries.h"
#include "data/SessionDay.h"

#include <QSet>

TdtmMain *dtmMain = nullptr;

namespace {
using F = FieldDef;

FieldList papersFields()
{
    return {F::integer(QStringLiteral("ID_TRA")), F::text(QStringLiteral("NOME_CAT"), 100, true),
            F::text(QStringLiteral("NOME"), 40, true), F::text(QStringLiteral("AUTORES"), 500),
            F::text(QStringLiteral("TITULO"), 500, true)};
}

FieldList sessionFields()
{
    return {F::integer(QStringLiteral("SSL_CODIGO"), true), F::integer(QStringLiteral("ID_SES"), true),
            F::text(QStringLiteral("HINICIAL"), 5), F::text(QStringLiteral("HFINAL"), 5),
            F::calculated(QStringLiteral("Horario"), 20), F::text(QStringLiteral("SSL_DESCRICAO"), 50),
            F::text(QStringLiteral("NOME_SESSAO"), 100), F::text(QStringLiteral("DIA"), 100)};
}

FieldList agendaFields()
{
    return {F::integer(QStringLiteral("SSL_CODIGO"), true), F::text(QStringLiteral("SSL_DESCRICAO"), 50),
            F::integer(QStringLiteral("ID_SES"), true), F::integer(QStringLiteral("ID_TRA"), true),
            F::text(QStringLiteral("DIA"), 100), F::text(QStringLiteral("HINICIAL"), 5),
            F::text(QStringLiteral("HFINAL"), 5), F::integer(QStringLiteral("ID_POS")),
            F::text(QStringLiteral("NOME_CAT"), 100, true), F::text(QStringLiteral("NOME"), 40, true),
            F::text(QStringLiteral("AUTORES"), 500), F::text(QStringLiteral("NOME_SESSAO"), 100),
            F::text(QStringLiteral("TITULO"), 500)};
}
} // namespace

TdtmMain::TdtmMain(QObject *parent)
    : QObject(parent)
    , IBdbMain(new Database(this))
    , IBtrsMain(new Transaction(*IBdbMain, this))
    , IBqryPesquisa(new DataSet(QStringLiteral("IBqryPesquisa"), papersFields(), *IBtrsMain, this))
    , IBqryCategoria(new DataSet(QStringLiteral("IBqryCategoria"),
                                 {F::integer(QStringLiteral("ID_CTT")), F::text(QStringLiteral("NOME_CAT"), 100)},
                                 *IBtrsMain, this))
    , IBqryAutores(new DataSet(QStringLiteral("IBqryAutores"), {F::text(QStringLiteral("NOME"), 150)}, *IBtrsMain, this))
    , IBqryDiaSessao(new DataSet(QStringLiteral("IBqryDiaSessao"), {F::text(QStringLiteral("DIA"), 100)}, *IBtrsMain, this))
    , IBqrySessao(new DataSet(QStringLiteral("IBqrySessao"), sessionFields(), *IBtrsMain, this))
    , IBqryAgenda(new DataSet(QStringLiteral("IBqryAgenda"), agendaFields(), *IBtrsMain, this))
{
    setObjectName(QStringLiteral("dtmMain"));
    IBqryCategoria->setSql(Queries::categories());
    IBqryAutores->setSql(Queries::authors());
    IBqryDiaSessao->setSql(Queries::sessionDays());
    IBqryDiaSessao->setRowOrder([](const DataSet::Record &a, const DataSet::Record &b) { return SessionDay::before(a.value(0), b.value(0)); });
    IBqrySessao->setCalcFields(&TdtmMain::IBqrySessaoCalcFields);
    ListModels::make(*this);
    DataModuleCreate();
}

TdtmMain::~TdtmMain()
{
    DataModuleDestroy();
}

void TdtmMain::DataModuleCreate()
{
    IBqryPesquisa->close();
    IBtrsMain->makeInactive();
}

void TdtmMain::DataModuleDestroy()
{
    IBqryPesquisa->close();
    IBtrsMain->makeInactive();
}

void TdtmMain::openConnection(const ConnectionSettings &settings)
{
    IBdbMain->setDatabaseName(settings.attachName(ProgramDirectory::path()));
    IBdbMain->setParams({QStringLiteral("user_name=") + settings.userName,
                         QStringLiteral("password=") + settings.password});
    m_wordIndex.close();
    m_wordIndexFile = WordIndex::fileFor(IBdbMain->databaseName(), ProgramDirectory::path());
    IBdbMain->open();
}

const WordIndex &TdtmMain::wordIndex()
{
    if (!m_wordIndexFile.isEmpty()) {
        m_wordIndex.open(m_wordIndexFile);
        m_wordIndexFile.clear();
    }
    return m_wordIndex;
}

int TdtmMain::search(const Queries::SearchCriteria &criteria)
{
    IBqryPesquisa->close(); // a search that fails leaves the list empty
    const WordQuery words = WordQuery::parse(criteria.words);
    if (!criteria.byWords || words.isEmpty()) {
        showPapers(papersInTitleOrder(criteria));
        return IBqryPesquisa->recordCount();
    }
    std::vector<int> found = wordIndex().search(words);
    if (criteria.narrowsBeyondWords()) {
        const std::vector<int> selected = IBqryPesquisa->readKeys(Queries::searchKeys(criteria, false));
        const QSet<int> allowed(selected.begin(), selected.end());
        std::erase_if(found, [&allowed](int paper) { return !allowed.contains(paper); });
    }
    showPapers(std::move(found), words);
    return IBqryPesquisa->recordCount();
}

void TdtmMain::allByTitle()
{
    showPapers(papersInTitleOrder({}));
}

// The engine sorts by title in its Unicode collation, which costs more than finding the papers;
// an image whose word index holds that order (as the engine gave it when the image was built)
// has the papers found unsorted and puts them in that order.
std::vector<int> TdtmMain::papersInTitleOrder(const Queries::SearchCriteria &criteria)
{
    const WordIndex &index = wordIndex();
    if (!index.knowsTitleOrder())
        return IBqryPesquisa->readKeys(Queries::searchKeys(criteria));
    std::vector<int> papers = IBqryPesquisa->readKeys(Queries::searchKeys(criteria, false));
    index.sortByTitle(papers);
    return papers;
}

void TdtmMain::showPapers(std::vector<int> keys, const WordQuery &words)
{
    IBqryPesquisa->close();
    m_listedWords = words;
    IBqryPesquisa->setKeyedSql(Queries::papersByKeys(), QStringLiteral("ID_TRA"), std::move(keys));
    IBqryPesquisa->open();
    IBqryPesquisa->last();
    IBqryPesquisa->first();
}

void TdtmMain::openSearchResult()
{
    IBqryPesquisa->open();
}

QStringList TdtmMain::categoryNames()
{
    DataSet &categories = *IBqryCategoria;
    categories.close();
    categories.open();
    QStringList names;
    for (categories.first(); !categories.eof(); categories.next())
        names.append(categories.text(QStringLiteral("NOME_CAT")));
    categories.close();
    return names;
}

void TdtmMain::openAuthors()
{
    IBqryAutores->open();
}

void TdtmMain::openSessionDays()
{
    IBqryDiaSessao->open();
}

// The sessions are few: they are read as the list shows them.
void TdtmMain::sessionsOfCurrentDay()
{
    DataSet &sessions = *IBqrySessao;
    sessions.close();
    sessions.setSql(Queries::sessionsOfDay(IBqryDiaSessao->text(QStringLiteral("DIA"))));
    sessions.open();
}

void TdtmMain::papersOfCurrentSession()
{
    runFetchingAll(*IBqryAgenda, Queries::papersOfSession(IBqryDiaSessao->text(QStringLiteral("DIA")),
                                                          IBqrySessao->integer(QStringLiteral("ID_SES"))));
}

void TdtmMain::papersOfCurrentAuthor()
{
    runFetchingAll(*IBqryAgenda, Queries::papersOfAuthor(IBqryAutores->text(QStringLiteral("NOME"))));
}

QList<PaperRecord> TdtmMain::agendaPapers()
{
    QList<PaperRecord> papers = PaperRecords::fromAgenda(*IBqryAgenda);
    for (PaperRecord &paper : papers) {
        const PaperRecord written = programme().placement(paper.id, paper.sessionId);
        if (!written.id.isEmpty())
            paper = written;
    }
    return papers;
}

const Programme &TdtmMain::programme()
{
    if (!m_programme)
        m_programme = Programme::read(*IBtrsMain, congress().timeZone);
    return *m_programme;
}

AgendaStore &TdtmMain::myAgenda()
{
    if (!m_myAgenda) {
        const Programme &known = programme();
        m_myAgenda = new AgendaStore(congress(), [&known](const QString &id) { return known.isPublished(id); }, this);
    }
    return *m_myAgenda;
}

PaperRecord TdtmMain::paper(const QString &paperId)
{
    return PaperRecords::find(*IBtrsMain, paperId);
}

CongressSettings TdtmMain::congress() const
{
    return CongressSettings::loadFromProgramDirectory();
}

void TdtmMain::runFetchingAll(DataSet &dataSet, const Query &query)
{
    dataSet.close();
    dataSet.setSql(query);
    dataSet.open();
    dataSet.last();
    dataSet.first();
}

void TdtmMain::runFetchingAll(DataSet &dataSet, const QString &sql, const QVariantList &params)
{
    runFetchingAll(dataSet, Query {sql, params, std::nullopt});
}

void TdtmMain::IBqrySessaoCalcFields(DataSet &dataSet, DataSet::Record &record)
{
    const auto at = [&dataSet](const char *name) { return dataSet.fieldIndex(QString::fromLatin1(name)); };
    const QString horario = record.at(at("HINICIAL")) + QStringLiteral(" - ") + record.at(at("HFINAL"));
    record[at("Horario")] = horario.left(20);
}
