/*
 * Gives the widgets of a window the texts a screen reader reads, looked up by objectName in one
 * fixed bilingual table. describe() walks a widget tree and hands each widget to describeOne(),
 * which asks table() for its entry and writes both texts to the widget, or leaves it alone when
 * there is none. The table is built on first use and not changed afterwards. Widgets must exist
 * and bear their objectName before describe() runs, since nothing here watches for later ones.
 */
#include "browser/AccessibleNames.h"

#include <QHash>
#include <QWidget>

namespace {

// The two texts for one control, kept together as the value of the table. An entry refers to no
// widget, so it can serve several widgets that bear the same objectName.
struct Description {
    // Becomes the accessibleName, the short text that tells which control this is. Portuguese
    // comes first, then English after a slash, as in "Fechar / Close"; a text that serves both
    // languages stands once, like "PDF" or "Menu".
    QString name;
    // Becomes the accessibleDescription, the longer text on what the control does or how to work
    // it. For the papers list it says that Enter or a click opens the abstract, which the name
    // alone does not tell.
    QString description;
};

// Keys must match the objectName letter for letter, case included: "edtAutor" is found, "edtautor"
// is not. A control renamed elsewhere loses its texts without any error, so its key has to change
// with it. A key holds one entry; were it written twice, the later entry would replace the
// earlier. Different keys may carry the same texts, as several "Menu" buttons do.
const QHash<QString, Description> &table()
{
    // Keeps the entries below short. Their literals hold accented letters as UTF-8, where "í"
    // takes two bytes, so they are decoded with fromUtf8(); reading them as Latin-1 would turn
    // each such letter into two wrong ones. The result owns its text and does not depend on the
    // pointers passed in.
    const auto d = [](const char *name, const char *description) {
        return Description{QString::fromUtf8(name), QString::fromUtf8(description)};
    };
    // Static, so the entries are made once, at the first call, and every later call gets the same
    // hash. Being const, it is never rehashed after that, so iterators into it stay valid between
    // calls. The headings between the groups are for the reader alone: the hash keeps no order,
    // and a lookup does not know which page a control is on.
    static const QHash<QString, Description> entries = {
        // Banner
        {QStringLiteral("SpeedButton20"), d("Fechar / Close", "Fecha a janela dos anais / Closes the proceedings window")},
        // Every "Menu" button
        {QStringLiteral("SpeedButton10"), d("Menu", "Volta ao menu dos trabalhos / Back to the abstracts menu")},
        {QStringLiteral("SpeedButton19"), d("Menu", "Volta ao menu dos trabalhos / Back to the abstracts menu")},
        {QStringLiteral("SpeedButton14"), d("Menu", "Volta ao menu dos trabalhos / Back to the abstracts menu")},
        {QStringLiteral("SpeedButton15"), d("Menu", "Volta ao menu dos trabalhos / Back to the abstracts menu")},
        {QStringLiteral("SpeedButton9"), d("Menu", "Volta ao menu dos trabalhos / Back to the abstracts menu")},
        {QStringLiteral("SpeedButton12"), d("Menu", "Volta ao menu dos trabalhos / Back to the abstracts menu")},
        {QStringLiteral("SpeedButton13"), d("Menu dos trabalhos / Menu Abstracts",
                                            "Volta ao menu dos trabalhos / Back to the abstracts menu")},
        {QStringLiteral("SpeedButton11"), d("Menu principal / Main Menu",
                                            "Volta ao menu de entrada / Back to the start menu")},
        // Menu page
        {QStringLiteral("SpeedButton3"), d("Pesquisar um trabalho científico / Search for an abstract",
                                           "Abre a pesquisa por autor, título e categoria / Opens the search by author, title and category")},
        {QStringLiteral("SpeedButton2"), d("Todos os trabalhos por título / All abstracts by title",
                                           "Lista todos os trabalhos em ordem de título / Lists every abstract by title")},
        {QStringLiteral("SpeedButton1"), d("Todos os trabalhos por autor / All abstracts by author",
                                           "Lista os autores; cada um leva aos seus trabalhos / Lists the authors, each leading to their abstracts")},
        {QStringLiteral("SpeedButton4"), d("Sessões técnicas / Technical sessions",
                                           "Mostra os dias da programação e suas sessões / Shows the programme's days and their sessions")},
        {QStringLiteral("SpeedButton8"), d("Menu principal / Main menu", "Volta ao menu de entrada / Back to the start menu")},
        // Search page
        {QStringLiteral("ckautor"), d("Autor / Author", "Pesquisar pelo autor / Search by author")},
        {QStringLiteral("edtAutor"), d("Autor / Author", "Parte do nome de um autor; Enter inicia a busca / Part of an author's name; Enter starts the search")},
        {QStringLiteral("cktitle"), d("Título / Title", "Pesquisar pelo título / Search by title")},
        {QStringLiteral("edtTitle"), d("Título / Title", "Parte do título; Enter inicia a busca / Part of the title; Enter starts the search")},
        {QStringLiteral("ckpalavras"), d("Palavras / Words", "Pesquisar por palavras do título, das palavras-chave e do resumo / Search by words of the title, keywords and abstract")},
        {QStringLiteral("edtPalavras"), d("Palavras / Words", "Palavras procuradas, uma frase entre aspas; Enter inicia a busca / Words sought, a phrase in double quotes; Enter starts the search")},
        {QStringLiteral("ckcategoria"), d("Categoria / Category", "Pesquisar pela categoria / Search by category")},
        {QStringLiteral("cbCategoria"), d("Categoria / Category", "A categoria dos trabalhos procurados / The category of the abstracts sought")},
        {QStringLiteral("SpeedButton6"), d("Iniciar busca / Start search", "Conta os trabalhos que atendem aos critérios / Counts the abstracts that meet the criteria")},
        {QStringLiteral("SpeedButton5"), d("Ver resultado / View result", "Lista os trabalhos encontrados / Lists the abstracts found")},
        // Papers list
        {QStringLiteral("DBCtrlGrid2"), d("Trabalhos / Abstracts", "Enter ou um clique abre o resumo do trabalho / Enter or a click opens the paper's abstract")},
        {QStringLiteral("botVoltarPesq"), d("Voltar para pesquisa / Back", "Volta à pesquisa / Back to the search")},
        // Abstract page
        {QStringLiteral("wbResumo"), d("Resumo / Abstract", "O resumo do trabalho; Ctrl + e Ctrl − mudam o tamanho / The paper's abstract; Ctrl + and Ctrl − change its size")},
        {QStringLiteral("bttitle"), d("Voltar para títulos / Back", "Volta à lista de trabalhos / Back to the list of abstracts")},
        {QStringLiteral("btsessiona"), d("Voltar para sessões / Back to Sessions", "Volta aos trabalhos da sessão / Back to the session's abstracts")},
        {QStringLiteral("btVoltarMinhaAgenda"), d("Voltar à minha agenda / Back", "Volta à minha agenda / Back to my agenda")},
        {QStringLiteral("btCitar"), d("Citar / Cite", "A referência do trabalho em ABNT, BibTeX ou RIS / The paper's reference as ABNT, BibTeX or RIS")},
        {QStringLiteral("btArtigo"), d("Artigo completo / Full paper", "Abre o artigo completo do trabalho / Opens the paper's full text")},
        {QStringLiteral("btPaginaAnterior"), d("Página anterior / Previous page", "Mostra a página anterior do artigo / Shows the paper's previous page")},
        {QStringLiteral("btProximaPagina"), d("Próxima página / Next page", "Mostra a próxima página do artigo / Shows the paper's next page")},
        {QStringLiteral("btMenosZoom"), d("Diminuir / Zoom out", "Diminui o artigo / Makes the paper smaller")},
        {QStringLiteral("btMaisZoom"), d("Aumentar / Zoom in", "Aumenta o artigo / Makes the paper larger")},
        {QStringLiteral("edtBusca"), d("Buscar no artigo / Find in the paper", "O texto a marcar no artigo / The text to mark in the paper")},
        {QStringLiteral("btBuscar"), d("Buscar / Find", "Marca o texto e mostra a próxima página com ele / Marks the text and shows the next page holding it")},
        {QStringLiteral("btImprimirArtigo"), d("Imprimir / Print", "Imprime o artigo completo / Prints the full paper")},
        {QStringLiteral("btSalvarArtigo"), d("Salvar cópia / Save a copy", "Salva uma cópia do artigo completo / Saves a copy of the full paper")},
        {QStringLiteral("btFecharArtigo"), d("Fechar / Close", "Fecha o artigo / Closes the paper")},
        {QStringLiteral("btCitarTodos"), d("Citar todos / Cite all", "As referências de todos os trabalhos da lista em um arquivo / The references of every paper in the list in one file")},
        {QStringLiteral("btImprimir"), d("Imprimir / Print", "Imprime o resumo / Prints the abstract")},
        {QStringLiteral("btPdf"), d("PDF", "Salva o resumo num arquivo PDF / Saves the abstract as a PDF file")},
        // Site page
        {QStringLiteral("wbNavegador"), d("Página do evento / Event page", "Ctrl + e Ctrl − mudam o tamanho / Ctrl + and Ctrl − change its size")},
        // Agenda
        {QStringLiteral("dbctgAgenda"), d("Trabalhos da agenda / Agenda", "Enter ou um clique abre o resumo do trabalho / Enter or a click opens the paper's abstract")},
        {QStringLiteral("btsessionname"), d("Nome das sessões / Session Name", "Volta às sessões do dia / Back to the day's sessions")},
        {QStringLiteral("btauthors"), d("Ir para autores / Go to authors", "Volta à lista de autores / Back to the list of authors")},
        {QStringLiteral("btExportarAgenda"), d("Exportar agenda / Export calendar", "Salva os trabalhos da agenda num arquivo de calendário / Saves the agenda's papers as a calendar file")},
        // Authors, days, sessions
        {QStringLiteral("DBGrid1"), d("Autores / Authors", "Enter ou um clique duplo mostra os trabalhos do autor / Enter or a double click shows the author's abstracts")},
        {QStringLiteral("dbctgTodos"), d("Dias / Days", "Enter ou um clique mostra as sessões do dia / Enter or a click shows the day's sessions")},
        {QStringLiteral("DBCtrlGrid1"), d("Sessões / Sessions", "Enter ou um clique mostra os trabalhos da sessão / Enter or a click shows the session's abstracts")},
        {QStringLiteral("SpeedButton17"), d("Dias da sessão / Session Days", "Volta aos dias da programação / Back to the programme's days")},
        // The visitor's agenda and what is on now
        {QStringLiteral("btEstrela"), d("Minha agenda / My agenda", "Põe o trabalho na agenda do visitante ou o tira dela / Stars or unstars the paper in the visitor's agenda")},
        {QStringLiteral("btEstrelaLista"), d("Minha agenda / My agenda", "Põe o trabalho atual na agenda ou o tira dela (* ou Ctrl+D) / Stars or unstars the current paper (* or Ctrl+D)")},
        {QStringLiteral("btEstrelaAgenda"), d("Minha agenda / My agenda", "Põe o trabalho atual na agenda ou o tira dela (* ou Ctrl+D) / Stars or unstars the current paper (* or Ctrl+D)")},
        {QStringLiteral("btMenuMinhaAgenda"), d("Minha agenda / My agenda", "Os trabalhos marcados, por dia e hora, com os conflitos / The starred papers by day and time, with their clashes")},
        {QStringLiteral("btMenuAgora"), d("Agora / Now", "As sessões de agora e da próxima hora / The sessions on now and within the hour")},
        {QStringLiteral("btDiasMinhaAgenda"), d("Minha agenda / My agenda", "Os trabalhos marcados, por dia e hora, com os conflitos / The starred papers by day and time, with their clashes")},
        {QStringLiteral("btDiasAgora"), d("Agora / Now", "As sessões de agora e da próxima hora / The sessions on now and within the hour")},
        {QStringLiteral("lvwMinhaAgenda"), d("Minha agenda / My agenda", "Os trabalhos marcados por dia e hora, com conflitos e tempo livre; Enter ou um clique no título abre o resumo / The starred papers by day and time, with clashes and free time; Enter or a click on a title opens the paper's abstract")},
        {QStringLiteral("SpeedButton21"), d("Menu", "Volta ao menu dos trabalhos / Back to the abstracts menu")},
        {QStringLiteral("btTirarDaAgenda"), d("Tirar da agenda / Unstar", "Tira da agenda o trabalho selecionado / Takes the selected paper out of the agenda")},
        {QStringLiteral("btExportarMinhaAgenda"), d("Exportar agenda / Export calendar", "Salva a agenda num arquivo de calendário / Saves the agenda as a calendar file")},
        {QStringLiteral("btEsquecerAgenda"), d("Esquecer agenda / Forget agenda", "Esvazia a agenda e apaga o seu arquivo / Empties the agenda and removes its file")},
        {QStringLiteral("btAgoraDaAgenda"), d("Agora / Now", "As sessões de agora e da próxima hora / The sessions on now and within the hour")},
        {QStringLiteral("lvwAgora"), d("Agora / Now", "As sessões de agora e as que começam na próxima hora / The sessions on now and those starting within the hour")},
        {QStringLiteral("SpeedButton22"), d("Menu", "Volta ao menu dos trabalhos / Back to the abstracts menu")},
        {QStringLiteral("btAtualizarAgora"), d("Atualizar / Refresh", "Lê o relógio de novo / Reads the clock again")},
        {QStringLiteral("btMinhaAgendaDoAgora"), d("Minha agenda / My agenda", "Os trabalhos marcados, por dia e hora / The starred papers by day and time")},
        // The record navigators' buttons
        {QStringLiteral("First"), d("Primeiro / First", "Vai ao primeiro trabalho / Goes to the first paper")},
        {QStringLiteral("Prior"), d("Anterior / Prior", "Vai ao trabalho anterior / Goes to the previous paper")},
        {QStringLiteral("Next"), d("Próximo / Next", "Vai ao próximo trabalho / Goes to the next paper")},
        {QStringLiteral("Last"), d("Último / Last", "Vai ao último trabalho / Goes to the last paper")},
        // The citation dialog
        {QStringLiteral("rbAbnt"), d("ABNT (NBR 6023)", "A referência no estilo ABNT / The reference in ABNT style")},
        {QStringLiteral("rbBibtex"), d("BibTeX", "A referência para BibTeX / The reference for BibTeX")},
        {QStringLiteral("rbRis"), d("RIS", "A referência no formato RIS / The reference in RIS format")},
        {QStringLiteral("memCitacao"), d("Referência / Reference", "O texto da referência / The reference's text")},
        {QStringLiteral("btCopiar"), d("Copiar / Copy", "Copia a referência / Copies the reference")},
        {QStringLiteral("btSalvar"), d("Salvar / Save", "Salva a referência num arquivo / Saves the reference in a file")},
        {QStringLiteral("btFechar"), d("Fechar / Close", "Fecha esta janela / Closes this window")},
    };
    // Returned by reference, not as a copy: describeOne() compares iterators from two separate
    // calls, which is only valid when both come from the same hash.
    return entries;
}

// Writes both texts or neither, replacing whatever the widget had. Running it twice on the same
// widget gives the same result, unless other code has set a name of its own in between; that name
// is then lost to the table's.
void describeOne(QWidget &widget)
{
    // A widget with no objectName gives an empty key, for which the table has no entry, so it
    // takes the early return below like any other unlisted widget.
    const auto found = table().constFind(widget.objectName());
    // Having no entry is the ordinary case, not an error: layout containers, labels and the inner
    // widgets Qt makes for its own controls pass through here too. They keep their present
    // accessible texts, and where none were set Qt falls back on what it knows, such as a button's
    // caption.
    if (found == table().constEnd())
        return;
    widget.setAccessibleName(found->name);
    widget.setAccessibleDescription(found->description);
}

} // namespace

namespace AccessibleNames {

// Call it once the controls have been created and named, as CitationDialog does right after
// setupUi(); controls added later need another call. Names that follow a control's state must be
// set after it: AgendaStar::show() puts the paper's title in a button's accessible name, and a
// later describe() would put the general "Minha agenda / My agenda" back on a button listed under
// that name.
void describe(QWidget &root)
{
    // findChildren() returns descendants only, so the root is handled by itself; without this a
    // control passed directly as the root would stay unnamed.
    describeOne(root);
    // The search is recursive by default, so controls nested in panels, pages and group boxes are
    // reached, hidden ones as well. The pointers are borrowed: the widgets still belong to their
    // parents. Setting the texts neither adds nor removes widgets, so the list stays good through
    // the loop.
    for (QWidget *widget : root.findChildren<QWidget *>())
        describeOne(*widget);
}

} // namespace AccessibleNames
