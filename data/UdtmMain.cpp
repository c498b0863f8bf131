#include "data/UdtmMain.h"

#include "data/AgendaStore.h"
#include "data/DatabaseError.h"
#include "data/DatabaseHeader.h"
#include "data/KeptStatements.h"
#include "data/ListModels.h"
#include "data/AuthorGroups.h"
#include "data/AuthorListStore.h"
#include "data/OptionalTables.h"
#include "data/PaperKeys.h"
#include "data/PaperRecords.h"
#include "data/ProgramDirectory.h"
#include "data/Queries.h"
#include "data/SearchCatalogFile.h"
#include "data/SessionDay.h"

#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>

#include <chrono>
#include <limits>

TdtmMain *dtmMain = nullptr;

namespace {
// The most papers an author's agenda reads by key in one statement (four lists of 1,024 values:
// well inside the 64 KiB the engine takes for a statement's parameters).
constexpr std::size_t agendaKeysAtMost = 4096;
// The agenda's rows read by key at a time: it shows three.
constexpr int agendaWindow = 16;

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
    , IBqryAutores(new DataSet(QStringLiteral("IBqryAutores"),
                               {F::text(QStringLiteral("NOME"), 150), F::integer(QStringLiteral("ID_AUT"))}, *IBtrsMain, this))
    , IBqryDiaSessao(new DataSet(QStringLiteral("IBqryDiaSessao"), {F::text(QStringLiteral("DIA"), 100)}, *IBtrsMain, this))
    , IBqrySessao(new DataSet(QStringLiteral("IBqrySessao"), sessionFields(), *IBtrsMain, this))
    , IBqryAgenda(new DataSet(QStringLiteral("IBqryAgenda"), agendaFields(), *IBtrsMain, this))
    , m_authorSpellings(new DataSet(QStringLiteral("IBqryNomes"), AuthorGroups::fields(), *IBtrsMain, this))
    , m_keptStatements(new KeptStatements(*IBtrsMain, this))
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
    if (m_catalogAhead.valid())
        m_catalogAhead.wait(); // it reads the word index about to be closed
    m_catalogAhead = {};
    if (m_authorsAhead.valid())
        m_authorsAhead.wait();
    m_authorsAhead = {};
    if (m_sessionOrderAhead.valid())
        m_sessionOrderAhead.wait();
    m_sessionOrderAhead = {};
    m_sessionOrder.clear();
    m_authorsRead = false;
    m_authorGroups = {};
    m_listedAuthors.reset();
    m_allByTitle.reset();
    m_wordIndex.close();
    m_catalog.reset();
    m_storedCatalog.reset();
    m_authorSpellings->setSql(QString()); // its text depends on the tables of the database
    m_wordIndexFile = WordIndex::fileFor(IBdbMain->databaseName(), ProgramDirectory::path());
    IBdbMain->open();
}

const WordIndex &TdtmMain::wordIndex()
{
    return openedWordIndex();
}

// The index is used only when it was made from this database: its file as it stands (for a
// local one), the papers the search lists and, where the database counts its changes, the
// tables it was read from unchanged since; the stored catalog too. Until the database can be
// read, it is not opened.
WordIndex &TdtmMain::openedWordIndex()
{
    if (m_wordIndexFile.isEmpty())
        return m_wordIndex;
    std::vector<int> papers;
    try {
        papers = IBqryPesquisa->readKeys(Queries::searchKeys({}, false));
    } catch (const DatabaseError &) {
        return m_wordIndex; // the search that needs the database says why
    }
    const QString database = IBdbMain->databaseName();
    const bool local = ConnectionSettings::isLocal(database);
    const std::optional<long long> bytes = local ? std::optional<long long>(QFileInfo(database).size()) : std::nullopt;
    WordIndexIdentity identity = WordIndexIdentity::of(local ? DatabaseHeader::stamp(database) : std::nullopt, std::move(papers));
    identity.changes = AuthorListStore::changeCounts(IBdbMain->handle()); // what the triggers counted since
    m_storedCatalog = StoredCatalog {SearchCatalogFile::besideWordIndex(m_wordIndexFile), identity, bytes};
    m_wordIndex.open(m_wordIndexFile, WordIndexCheck(identity, bytes));
    m_wordIndexFile.clear();
    return m_wordIndex;
}

int TdtmMain::search(const Queries::SearchCriteria &criteria)
{
    IBqryPesquisa->close(); // a search that fails leaves the list empty
    const WordQuery words = WordQuery::parse(criteria.words);
    if (!criteria.byWords || words.isEmpty()) {
        showPapers(selectedPapers(criteria, true));
        return IBqryPesquisa->recordCount();
    }
    std::vector<int> found = openedWordIndex().search(words);
    // Only the papers the other criteria select, and always published ones with an author link.
    PaperKeys::keepListed(found, selectedPapers(criteria, false));
    showPapers(std::move(found), words);
    return IBqryPesquisa->recordCount();
}

// While the catalog is being read from the database, the engine answers.
void TdtmMain::allByTitle()
{
    if (!catalogAtHand()) {
        showPapers(selectedPapers({}, true));
        return;
    }
    if (!m_allByTitle)
        m_allByTitle = std::make_shared<const std::vector<int>>(selectedPapers({}, true));
    showPapers(m_allByTitle);
}

const SearchCatalog &TdtmMain::searchCatalog()
{
    if (!m_catalog && m_catalogAhead.valid())
        takeCatalogAhead(); // read below if it failed, where a fault is reported as every other
    if (!m_catalog) {
        const WordIndex &titleOrder = wordIndex();
        std::optional<SearchCatalog> stored = readStored(m_storedCatalog);
        m_catalog = std::make_unique<SearchCatalog>(stored ? std::move(*stored) : SearchCatalog::read(*IBtrsMain, titleOrder));
    }
    return *m_catalog;
}

std::optional<SearchCatalog> TdtmMain::readStored(const std::optional<StoredCatalog> &stored)
{
    return stored ? SearchCatalogFile::read(stored->file, stored->database, stored->databaseBytes) : std::nullopt;
}

const SearchCatalog *TdtmMain::catalogRead()
{
    if (!m_catalog && m_catalogAhead.valid() && m_catalogAhead.wait_for(std::chrono::seconds(0)) == std::future_status::ready)
        takeCatalogAhead(); // read again by the next search if it failed
    return m_catalog.get();
}

void TdtmMain::takeCatalogAhead()
{
    try {
        m_catalog = std::make_unique<SearchCatalog>(m_catalogAhead.get());
    } catch (const std::exception &) {
        // the future is spent: the catalog is read in the open when next needed
    }
}

bool TdtmMain::catalogAtHand()
{
    if (m_catalog || !m_catalogAhead.valid())
        return true;
    // The catalog file is read in a moment: a search waits for it.
    while (!m_catalogFromDatabase->load())
        if (m_catalogAhead.wait_for(std::chrono::milliseconds(1)) == std::future_status::ready)
            return true;
    return m_catalogAhead.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

void TdtmMain::readSearchCatalogAhead()
{
    if (m_catalog || m_catalogAhead.valid() || !IBdbMain->connected())
        return;
    const WordIndex &titleOrder = wordIndex(); // opened here, only read there
    m_catalogFromDatabase = std::make_shared<std::atomic<bool>>(false);
    m_catalogAhead = std::async(std::launch::async, [connection = IBdbMain->connectionName(), &titleOrder, stored = m_storedCatalog,
                                                     fromDatabase = m_catalogFromDatabase] {
        if (std::optional<SearchCatalog> catalog = readStored(stored))
            return std::move(*catalog);
        *fromDatabase = true;
        return SearchCatalog::readApart(connection, titleOrder);
    });
}

// Names and titles are matched in the catalog; the category, a short table, by the engine. A
// text longer than a name or a title can be is put to the engine as the search compares it, and
// what the engine cannot take it refuses, as it always did. A search by author made while the
// catalog is still being read ahead waits for it: the engine's answer, folding every name, comes
// later than the rest of the read. One without an author made while the catalog is read from the
// database is answered by the engine, with the same matching (and order, when `inTitleOrder`):
// its scan of the titles takes less than the rest of the read. One made while the catalog is
// read from the image's catalog file waits for it: that takes milliseconds.
std::vector<int> TdtmMain::selectedPapers(const Queries::SearchCriteria &criteria, bool inTitleOrder)
{
    for (const auto &[used, text, forTitle] : {std::tuple(criteria.byAuthor, criteria.author, false),
                                              std::tuple(criteria.byTitle, criteria.title, true)}) {
        const QString pattern = Queries::containing(text);
        if (used && pattern.size() > (forTitle ? 500 : 150))
            IBqryPesquisa->readKeys({Queries::patternTaken(forTitle), {pattern}, std::nullopt});
    }
    if (!criteria.byAuthor && !catalogAtHand())
        return IBqryPesquisa->readKeys(Queries::searchKeys(criteria, inTitleOrder));
    std::optional<std::vector<int>> categories;
    if (criteria.byCategory && criteria.category != Queries::allCategories)
        categories = IBqryPesquisa->readKeys({Queries::categoryKeys(), {criteria.category}, std::nullopt});
    return searchCatalog().papers(criteria, categories);
}

void TdtmMain::showPapers(std::vector<int> keys, const WordQuery &words)
{
    showPapers(std::make_shared<const std::vector<int>>(std::move(keys)), words);
}

void TdtmMain::showPapers(std::shared_ptr<const std::vector<int>> keys, const WordQuery &words)
{
    IBqryPesquisa->close();
    m_listedWords = words;
    IBqryPesquisa->setKeyedSqlSharing(Queries::papersByKeys(), QStringLiteral("ID_TRA"), std::move(keys));
    // A keyed list knows its count from its keys, and opens on its first row: no walk to the last
    // row and back, which had the last row's window read too (for the stars of the current row).
    IBqryPesquisa->open();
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

void TdtmMain::readAuthorsAhead()
{
    if (m_authorsRead || m_authorsAhead.valid() || !IBdbMain->connected())
        return;
    m_authorsAhead = std::async(std::launch::async, [connection = IBdbMain->connectionName()] {
        return AuthorListStore::readApart(connection);
    });
}

// One entry per person: the names that fold together are one, read by key. The persons come
// from the read ahead, or from the database (as kept there, or grouped here).
void TdtmMain::openAuthors()
{
    if (IBqryAutores->active())
        return;
    if (!m_authorsRead && m_authorsAhead.valid()) {
        try {
            m_authorGroups = m_authorsAhead.get();
            m_authorsRead = true;
        } catch (const std::exception &) {
            // read below, where a fault is reported as every other
        }
        m_authorsAhead = {};
    }
    if (!m_authorsRead) {
        IBtrsMain->start();
        if (std::optional<AuthorGroups> kept = AuthorListStore::read(IBdbMain->handle())) {
            m_authorGroups = std::move(*kept);
        } else {
            if (m_authorSpellings->sql().isEmpty())
                m_authorSpellings->setSql(Queries::authorSpellings(OptionalTables::present(*IBtrsMain, OptionalTables::persons)));
            m_authorGroups = AuthorGroups::read(*m_authorSpellings);
        }
        m_authorsRead = true;
    }
    if (!m_listedAuthors)
        m_listedAuthors = std::make_shared<const std::vector<int>>(m_authorGroups.listed());
    IBqryAutores->setKeyedSqlSharing(Queries::authorsByKeys(), QStringLiteral("ID_AUT"), m_listedAuthors);
    IBqryAutores->open();
}

void TdtmMain::openSessionDays()
{
    IBqryDiaSessao->open();
}

void TdtmMain::readSessionOrderAhead()
{
    if (m_sessionOrderAhead.valid() || !IBdbMain->connected())
        return;
    m_sessionOrderAhead = std::async(std::launch::async, [connection = IBdbMain->connectionName()] {
        return SessionOrder::readApart(connection);
    });
}

SessionOrder::Keys TdtmMain::sessionOrderOf(const QString &day)
{
    if (m_sessionOrderAhead.valid()) {
        if (m_sessionOrderAhead.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
            return nullptr;
        try {
            m_sessionOrder = m_sessionOrderAhead.get();
        } catch (const std::exception &) {
            // each day is read when first shown
        }
        m_sessionOrderAhead = {};
    }
    if (!m_sessionOrder.knows(day)) {
        try {
            IBtrsMain->start();
            m_sessionOrder.keep(day, SessionOrder::readDay(IBdbMain->handle(), day));
        } catch (const std::exception &) {
            return nullptr; // the statement reports what failed
        }
    }
    return m_sessionOrder.of(day);
}

// The sessions are read as the list shows them: by key, in the statement's order read once, or
// from the statement itself.
void TdtmMain::sessionsOfCurrentDay()
{
    DataSet &sessions = *IBqrySessao;
    sessions.close();
    const QString day = IBqryDiaSessao->text(QStringLiteral("DIA"));
    if (SessionOrder::Keys keys = sessionOrderOf(day))
        sessions.setKeyedSqlSharing(Queries::sessionsOfDayByKeys(), QStringLiteral("ID_SES"), std::move(keys), {day});
    else
        sessions.setSql(Queries::sessionsOfDay(day));
    sessions.open();
}

void TdtmMain::papersOfCurrentSession()
{
    runFetchingAll(*IBqryAgenda, Queries::papersOfSession(IBqryDiaSessao->text(QStringLiteral("DIA")),
                                                          IBqrySessao->integer(QStringLiteral("ID_SES"))));
}

// The papers are found in the catalog, and their rows' keys read in one statement and the rows
// by key: no count and no window that would each match the name again. A name that the catalog
// cannot answer for (a comma or a wildcard in it) or an author of very many papers is left to the
// engine; one asked for while the catalog is still being read ahead waits for it, as a search by
// author does.
// A person typed in several ways has the papers of each way.
void TdtmMain::papersOfCurrentAuthor()
{
    const QString shown = IBqryAutores->text(QStringLiteral("NOME"));
    const int author = IBqryAutores->integer(QStringLiteral("ID_AUT"));
    if (m_authorGroups.sharesFoldedName(author)) {
        // Kept apart from a person whose names fold as its own: only the links tell their papers.
        const std::vector<int> papers = IBqryAgenda->readKeys(Queries::papersLinkedTo(m_authorGroups.membersOf(author)));
        if (papers.size() <= agendaKeysAtMost) {
            agendaOfPaperKeys(papers);
            return;
        }
    }
    const QStringList spellings = m_authorGroups.spellingsOf(author);
    const bool inCatalog = std::all_of(spellings.begin(), spellings.end(), &Queries::matchesWithinOneName);
    if (spellings.size() < 2 || !inCatalog) {
        papersOfAuthor(shown);
        return;
    }
    std::vector<int> papers;
    for (const QString &spelling : spellings) {
        const std::vector<int> of = searchCatalog().papersWithAuthor(Queries::containing(spelling));
        papers.insert(papers.end(), of.begin(), of.end());
    }
    std::sort(papers.begin(), papers.end());
    papers.erase(std::unique(papers.begin(), papers.end()), papers.end());
    if (papers.size() > agendaKeysAtMost) {
        papersOfAuthor(shown);
        return;
    }
    agendaOfPaperKeys(papers);
}

std::vector<int> TdtmMain::coauthorsOfCurrentAuthor()
{
    const int author = IBqryAutores->integer(QStringLiteral("ID_AUT"));
    const std::vector<int> members = m_authorGroups.membersOf(author);
    if (members.empty())
        return {};
    std::vector<int> rows;
    // From the catalog when it is read (it holds the links by author); from the engine, with the
    // same answer, while it is still being read.
    const SearchCatalog *const catalog = catalogRead();
    for (const int coauthor : catalog ? catalog->coauthors(members) : IBqryAgenda->readKeys(Queries::coauthors(members)))
        if (const int row = m_authorGroups.rowOf(coauthor); row >= 0 && m_authorGroups.personOf(coauthor) != author)
            rows.push_back(row);
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    std::vector<int> persons;
    persons.reserve(rows.size());
    for (const int row : rows)
        persons.push_back(m_authorGroups.listed().at(size_t(row)));
    return persons;
}

void TdtmMain::papersOfAuthorInList(int author)
{
    const int row = m_authorGroups.rowOf(author);
    if (row < 0)
        return;
    IBqryAutores->moveTo(row);
    papersOfCurrentAuthor();
}

void TdtmMain::papersOfAuthor(const QString &name)
{
    const bool inCatalog = Queries::matchesWithinOneName(name);
    std::vector<int> papers;
    if (inCatalog)
        papers = searchCatalog().papersWithAuthor(Queries::containing(name));
    if (!inCatalog || papers.size() > agendaKeysAtMost) {
        runFetchingAll(*IBqryAgenda, Queries::papersOfAuthor(name));
        return;
    }
    agendaOfPaperKeys(papers);
}

// One parameter a paper: the engine tests every value of the list at each row it joins, so that
// values added to round the statement's length up (the engine prepares each statement anew
// anyway) cost as much as the papers' own. The rows' keys come in the agenda's order, and the
// rows a few at a time, as they are shown.
void TdtmMain::agendaOfPaperKeys(const std::vector<int> &papers)
{
    std::optional<std::pair<std::vector<int>, std::vector<int>>> read = agendaKeysByCatalog(papers);
    if (!read) {
        QVariantList keys(papers.begin(), papers.end());
        if (keys.isEmpty())
            keys.append(QVariant(QMetaType::fromType<int>()));
        read = IBqryAgenda->readKeysAndParts({Queries::agendaKeysOfPapers(int(keys.size())), keys, std::nullopt});
    }
    auto &[rows, sessions] = *read;
    IBqryAgenda->close();
    IBqryAgenda->setKeyedSql(Queries::agendaByKeys(), QStringLiteral("ID_TRA"), std::move(rows), QStringLiteral("ID_SES"),
                             std::move(sessions), agendaWindow);
    IBqryAgenda->open(); // its rows counted, the first current
}

// The papers' links to their sessions, read by key in a statement kept prepared (its size
// rounded up to a power of two, the places beyond the papers null), and put in the agenda's
// order by the catalog's title order: the engine neither sorts the titles nor joins the papers
// again. Nothing when the catalog is not read yet or cannot tell the order.
std::optional<std::pair<std::vector<int>, std::vector<int>>> TdtmMain::agendaKeysByCatalog(const std::vector<int> &papers)
{
    const SearchCatalog *const catalog = catalogRead();
    if (!catalog || papers.size() > agendaKeysAtMost)
        return std::nullopt;
    std::vector<SearchCatalog::AgendaRow> links;
    if (!papers.empty()) {
        int size = agendaWindow;
        while (size < int(papers.size()))
            size *= 2;
        QVariantList keys(papers.begin(), papers.end());
        while (keys.size() < size)
            keys.append(QVariant(QMetaType::fromType<int>()));
        QSqlQuery &read = m_keptStatements->run(Queries::sessionLinksOfPapers(size), keys);
        while (read.next())
            links.push_back({read.value(0).toInt(), read.value(1).toInt(),
                             read.value(2).isNull() ? std::nullopt : std::optional<int>(read.value(2).toInt())});
        if (read.lastError().isValid())
            throw IBdbMain->dropIfLost(read.lastError());
    }
    const std::optional<std::vector<SearchCatalog::AgendaRow>> ordered = catalog->inAgendaOrder(std::move(links));
    if (!ordered)
        return std::nullopt;
    std::pair<std::vector<int>, std::vector<int>> keys;
    for (const SearchCatalog::AgendaRow &row : *ordered) {
        keys.first.push_back(row.paper);
        keys.second.push_back(row.session);
    }
    return keys;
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
    if (!m_myAgenda)
        m_myAgenda = new AgendaStore(congress(), [this](const QString &id) { return isPublishedPaper(id); }, this);
    return *m_myAgenda;
}

// The papers a kept agenda names are looked up by key (a visitor stars a few): the first list
// that shows its stars does not wait for the whole programme to be read.
bool TdtmMain::isPublishedPaper(const QString &paperId)
{
    if (m_programme)
        return m_programme->isPublished(paperId);
    bool number = false;
    const int key = paperId.toInt(&number);
    return number && QString::number(key) == paperId
           && !IBqryPesquisa->readKeys({Queries::publishedPaper(), {key}, std::nullopt}).empty();
}

PaperRecord TdtmMain::paper(const QString &paperId)
{
    return PaperRecords::find(*IBtrsMain, paperId);
}

QList<PaperRecord> TdtmMain::listedPapers()
{
    std::vector<int> keys;
    if (IBqryPesquisa->active()) {
        IBqryPesquisa->fetchTo(std::numeric_limits<int>::max());
        keys.reserve(static_cast<size_t>(IBqryPesquisa->recordCount()));
        for (int row = 0; row < IBqryPesquisa->recordCount(); ++row)
            keys.push_back(IBqryPesquisa->textAt(row, QStringLiteral("ID_TRA")).toInt());
    }
    return PaperRecords::find(*IBtrsMain, keys);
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
