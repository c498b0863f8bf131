#pragma once

#include "data/AuthorGroups.h"
#include "data/CongressSettings.h"
#include "data/ConnectionSettings.h"
#include "data/DataSet.h"
#include "data/Database.h"
#include "data/PaperRecord.h"
#include "data/Programme.h"
#include "data/SearchCriteria.h"
#include "data/WordIndex.h"

#include <QObject>

#include <atomic>
#include <future>
#include <memory>
#include <optional>

#include "data/SearchCatalog.h"
#include "data/SessionOrder.h"

class AgendaStore;
class KeptStatements;

// The data module: the connection, its one transaction and the six data sets.
class TdtmMain : public QObject
{
    Q_OBJECT
public:
    // Throws when the database client library cannot be loaded.
    explicit TdtmMain(QObject *parent = nullptr);
    ~TdtmMain() override;

    // Configures the connection with the settings and attaches.
    void openConnection(const ConnectionSettings &settings);

    Database *const IBdbMain;
    Transaction *const IBtrsMain;
    DataSet *const IBqryPesquisa;
    DataSet *const IBqryCategoria;
    DataSet *const IBqryAutores;
    DataSet *const IBqryDiaSessao;
    DataSet *const IBqrySessao;
    DataSet *const IBqryAgenda;

    // The lookups of the browser pages. Each reads its inputs from the current rows of the data
    // sets and fills one data set.
    // IBqryPesquisa: the papers that meet the criteria; returns how many there are. With words,
    // the papers holding them best first, among those the other criteria select; without, in
    // title order. The list is read by key: its keys are read once, its rows a window at a time.
    int search(const Queries::SearchCriteria &criteria);
    // IBqryPesquisa: every paper by title.
    void allByTitle();
    // The word index of the image beside the database connected to, opened when first asked
    // for; not available on an image without one.
    const WordIndex &wordIndex();
    // The words the papers list was searched by: empty unless its last search had words.
    const WordQuery &listedWords() const { return m_listedWords; }
    // IBqryPesquisa reopened as it stands (an open result keeps its current paper).
    void openSearchResult();
    // The names of the categories, in the order the database gives them.
    QStringList categoryNames();
    // IBqryAutores: every author of a published paper (an open list keeps its current author).
    // The persons are read once a connection: kept in the database, or grouped from the names.
    void openAuthors();
    // IBqryDiaSessao: the days that have sessions (an open list keeps its current day).
    void openSessionDays();
    // IBqrySessao: the sessions of the current day of IBqryDiaSessao.
    void sessionsOfCurrentDay();
    // IBqryAgenda: the papers of the current session of IBqrySessao on the current day.
    void papersOfCurrentSession();
    // IBqryAgenda: the papers of the current author of IBqryAutores.
    void papersOfCurrentAuthor();
    // The persons who wrote a published paper with the current author of IBqryAutores, as the
    // ID_AUT that stands for each in the authors list, in its order.
    std::vector<int> coauthorsOfCurrentAuthor();
    // Makes that person (an ID_AUT of the opened authors list) its current author, and
    // IBqryAgenda their papers. Does nothing for an ID_AUT the list does not know.
    void papersOfAuthorInList(int author);
    // The persons of the opened authors list.
    const AuthorGroups &authorGroups() const { return m_authorGroups; }
    // IBqryAgenda: the papers whose authors text holds the name (case and accents ignored).
    void papersOfAuthor(const QString &name);

    // What a visitor takes away. The papers of the agenda as it stands, its current row kept,
    // with their texts as the organizers wrote them.
    QList<PaperRecord> agendaPapers();
    // The whole programme, texts as written, read once.
    const Programme &programme();
    // The visitor's own agenda, read from their data folder when first asked for.
    AgendaStore &myAgenda();
    // One published paper, for its reference.
    PaperRecord paper(const QString &paperId);
    // The papers of the papers list (IBqryPesquisa) in its order, as stored, for their
    // references; its current row kept.
    QList<PaperRecord> listedPapers();
    // The congress itself, from the settings file beside the program.
    CongressSettings congress() const;

    // Runs a freshly composed query: close, new text, open, then last and first so that the
    // record count is the number of rows.
    static void runFetchingAll(DataSet &dataSet, const Query &query);
    static void runFetchingAll(DataSet &dataSet, const QString &sql, const QVariantList &params = {});

    // The names and titles the searches match, read when first needed.
    const SearchCatalog &searchCatalog();
    // IBqryAgenda: the rows of these papers, read by key in one statement.
    void agendaOfPaperKeys(const std::vector<int> &papers);
    // Starts reading them on an attachment of its own, in a thread of its own, so that the first
    // search by name or title finds them read. Does nothing unless connected, or when they are
    // read or being read. A read that fails is made again, in the open, by the first search.
    void readSearchCatalogAhead();
    // Starts reading the authors list's persons the same way, so that the list opens without
    // waiting for them. Does nothing unless connected, or when they are read or being read. The
    // list opened meanwhile waits for the read; a read that fails is made again by the list.
    void readAuthorsAhead();
    // Starts reading the sessions' order of every day the same way, so that a day's sessions
    // open as a keyed list. Does nothing unless connected, or when it is being read. A day
    // shown meanwhile is left to the sessions' statement.
    void readSessionOrderAhead();

private:
    // The day's sessions in the sessions' statement's order, once known (read ahead, or read now
    // for the day); null when the statement is to give them.
    SessionOrder::Keys sessionOrderOf(const QString &day);
    WordIndex &openedWordIndex();
    // As the programme tells (Programme::isPublished), without reading it when it is not read.
    bool isPublishedPaper(const QString &paperId);
    // Whether the catalog is at hand: read, or read ahead to its end. False while the read ahead
    // goes on.
    bool catalogAtHand();
    // The catalog when it is read (taken from the read ahead when that has ended); none while it
    // is being read or before it is first needed.
    const SearchCatalog *catalogRead();
    // Takes the read ahead's catalog (waiting for it), or nothing when the read failed.
    void takeCatalogAhead();
    // The papers the criteria other than the words select, in title order when `inTitleOrder`.
    std::vector<int> selectedPapers(const Queries::SearchCriteria &criteria, bool inTitleOrder);
    void showPapers(std::vector<int> keys, const WordQuery &words = {});
    void showPapers(std::shared_ptr<const std::vector<int>> keys, const WordQuery &words = {});
    // The agenda's keys (ID_TRA, and ID_SES beside) of these papers, in its order, from the
    // catalog; nothing when it cannot tell them.
    std::optional<std::pair<std::vector<int>, std::vector<int>>> agendaKeysByCatalog(const std::vector<int> &papers);
    void DataModuleCreate();
    void DataModuleDestroy();
    static void IBqrySessaoCalcFields(DataSet &dataSet, DataSet::Record &record);

    std::optional<Programme> m_programme;
    DataSet *const m_authorSpellings; // IBqryNomes: every name of an author as stored, for m_authorGroups
    KeptStatements *const m_keptStatements;
    AuthorGroups m_authorGroups;      // the authors list's people, once m_authorsRead
    bool m_authorsRead = false;
    std::shared_ptr<const std::vector<int>> m_listedAuthors; // the authors list's keys, once m_authorsRead
    // Every paper by title, as the catalog of the database connected to gives them: kept, as the
    // catalog is, for the list opened again and again.
    std::shared_ptr<const std::vector<int>> m_allByTitle;
    std::future<AuthorGroups> m_authorsAhead; // being read, until the list takes them
    SessionOrder m_sessionOrder;                 // of the database connected to
    std::future<SessionOrder> m_sessionOrderAhead; // being read, until a day's list takes it
    AgendaStore *m_myAgenda = nullptr;
    WordIndex m_wordIndex;
    QString m_wordIndexFile; // the index of the database connected to; empty once opened
    WordQuery m_listedWords;
    std::unique_ptr<SearchCatalog> m_catalog; // of the database connected to
    std::future<SearchCatalog> m_catalogAhead; // being read, until the first search takes it
    // The catalog file beside the word index, and what it must have been made from: known once
    // the word index is opened.
    struct StoredCatalog
    {
        QString file;
        WordIndexIdentity database;
        std::optional<long long> databaseBytes;
    };
    std::optional<StoredCatalog> m_storedCatalog;
    static std::optional<SearchCatalog> readStored(const std::optional<StoredCatalog> &stored);
    // Set by the read ahead once it reads the database, not the catalog file.
    std::shared_ptr<std::atomic<bool>> m_catalogFromDatabase;
};

// The program-wide data module.
extern TdtmMain *dtmMain;
