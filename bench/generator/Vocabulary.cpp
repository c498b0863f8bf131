/*
 * Holds the fixed word lists from which names, titles, abstracts and programme labels are put
 * together. Each list is a function-local static, built on the first call and handed out by
 * reference, so the references stay valid while the program runs and repeated calls cost nothing.
 * Plain lists suit an even draw such as Random::pick, while the name lists carry weights for
 * Random::weighted. Draws work by index, so adding, removing or reordering entries changes what a
 * given seed produces.
 */
#include "Vocabulary.h"

#include <initializer_list>
#include <utility>

namespace {
// Decodes the literals as UTF-8, so this source must be saved and compiled as UTF-8 for the
// accented words to come out right.
QStringList words(std::initializer_list<const char *> list)
{
    QStringList result;
    for (const char *word : list)
        result.append(QString::fromUtf8(word));
    return result;
}

// Splits the pairs into two parallel lists, keeping their order: the word at index i has the
// weight at index i. An index returned by Random::weighted for the weights can therefore be used
// directly on the words.
Vocabulary::Weighted weighted(std::initializer_list<std::pair<const char *, int>> list)
{
    Vocabulary::Weighted result;
    for (const auto &[word, weight] : list) {
        result.words.append(QString::fromUtf8(word));
        result.weights.push_back(weight);
    }
    return result;
}
} // namespace

namespace Vocabulary {

// The weights are relative shares, not percentages. They add up to 398, so "Maria" with 60 comes
// up in about 15% of weighted draws. In Random::weighted a pick of 0 to 59 gives "Maria", 60 to 99
// "Ana" and 100 to 109 "Francisca".
const Weighted &femaleNames()
{
    static const Weighted names = weighted({
        {"Maria", 60}, {"Ana", 40}, {"Francisca", 10}, {"Antônia", 8}, {"Adriana", 8}, {"Juliana", 10},
        {"Márcia", 8}, {"Fernanda", 10}, {"Patrícia", 9}, {"Aline", 8}, {"Sandra", 6}, {"Camila", 9},
        {"Amanda", 8}, {"Bruna", 8}, {"Jéssica", 6}, {"Letícia", 7}, {"Júlia", 7}, {"Luciana", 8},
        {"Vanessa", 7}, {"Mariana", 8}, {"Gabriela", 7}, {"Vera", 4}, {"Beatriz", 6}, {"Larissa", 6},
        {"Cláudia", 7}, {"Simone", 6}, {"Helena", 5}, {"Cecília", 4}, {"Débora", 5}, {"Lúcia", 5},
        {"Raquel", 6}, {"Tatiane", 5}, {"Renata", 6}, {"Luísa", 4}, {"Carolina", 6}, {"Daniela", 6},
        {"Priscila", 5}, {"Viviane", 5}, {"Érica", 4}, {"Sônia", 4}, {"Rosângela", 3}, {"Elaine", 4},
        {"Natália", 5}, {"Thaís", 4}, {"Isabela", 4}, {"Inês", 2}, {"Flávia", 4}, {"Glória", 2},
        {"Joana", 3}, {"Mônica", 4}, {"Regina", 3}, {"Rita", 3}, {"Silvana", 3}, {"Valéria", 3},
    });
    return names;
}

// These weights add up to 434, so "José" with 50 takes about 11.5% of weighted draws and "Ênio"
// with 1 comes up once in 434 on average. The total differs from the female list, so equal weights
// in the two do not mean equal chances. Spelling variants such as "Luiz" and "Luís" are separate
// entries.
const Weighted &maleNames()
{
    static const Weighted names = weighted({
        {"José", 50}, {"João", 40}, {"Antônio", 25}, {"Francisco", 20}, {"Carlos", 18}, {"Paulo", 16},
        {"Pedro", 14}, {"Lucas", 12}, {"Luiz", 12}, {"Marcos", 11}, {"Luís", 8}, {"Gabriel", 9},
        {"Rafael", 10}, {"Daniel", 9}, {"Marcelo", 10}, {"Bruno", 9}, {"Eduardo", 8}, {"Felipe", 8},
        {"Raimundo", 6}, {"Rodrigo", 8}, {"Sebastião", 5}, {"André", 8}, {"Fernando", 8}, {"Fábio", 7},
        {"Leonardo", 6}, {"Gustavo", 6}, {"Guilherme", 6}, {"Márcio", 6}, {"Jorge", 5}, {"Tiago", 6},
        {"Vinícius", 5}, {"Sérgio", 5}, {"Cláudio", 5}, {"Otávio", 3}, {"Ângelo", 3}, {"Rômulo", 2},
        {"Ênio", 1}, {"Álvaro", 3}, {"Inácio", 2}, {"Joaquim", 3}, {"Benedito", 3}, {"Ricardo", 7},
        {"Roberto", 6}, {"Alexandre", 6}, {"Renato", 5}, {"Mário", 4}, {"Caio", 3}, {"Heitor", 2},
    });
    return names;
}

// The total is 3,688, which gives "Silva" with 300 about one weighted draw in twelve. The eight
// names with an apostrophe share a weight of 21, roughly one draw in 176, so a small congress may
// hold few of them or none. They need no escaping on the way into the database, because Inserter
// binds values instead of building SQL text.
const Weighted &surnames()
{
    static const Weighted names = weighted({
        {"Silva", 300}, {"Santos", 200}, {"Oliveira", 170}, {"Souza", 140}, {"Rodrigues", 100},
        {"Ferreira", 100}, {"Alves", 100}, {"Pereira", 100}, {"Lima", 90}, {"Gomes", 80}, {"Costa", 80},
        {"Ribeiro", 70}, {"Martins", 70}, {"Carvalho", 70}, {"Almeida", 60}, {"Lopes", 60}, {"Soares", 60},
        {"Fernandes", 60}, {"Vieira", 60}, {"Barbosa", 60}, {"Araújo", 55}, {"Rocha", 50}, {"Dias", 50},
        {"Nascimento", 50}, {"Andrade", 50}, {"Moreira", 50}, {"Nunes", 50}, {"Marques", 50},
        {"Machado", 50}, {"Mendes", 50}, {"Freitas", 50}, {"Cardoso", 40}, {"Ramos", 40},
        {"Gonçalves", 40}, {"Santana", 40}, {"Teixeira", 40}, {"Monteiro", 30}, {"Moura", 30},
        {"Correia", 30}, {"Pinto", 30}, {"Cavalcanti", 25}, {"Sousa", 40}, {"Batista", 30}, {"Campos", 30},
        {"Castro", 30}, {"Reis", 30}, {"Melo", 30}, {"Barros", 30}, {"Fonseca", 20}, {"Azevedo", 20},
        {"Brandão", 15}, {"Peixoto", 15}, {"Figueiredo", 15}, {"Magalhães", 15}, {"Guimarães", 15},
        {"Sampaio", 12}, {"Queiroz", 12}, {"Tavares", 15}, {"Nogueira", 15}, {"Macedo", 12}, {"Pires", 15},
        {"Borges", 15}, {"Xavier", 12}, {"Assunção", 8}, {"Conceição", 15}, {"Falcão", 8}, {"Leão", 8},
        {"Simões", 10}, {"Guerra", 8}, {"Medeiros", 12}, {"Coelho", 15}, {"Farias", 12}, {"Damasceno", 6},
        {"Bezerra", 12}, {"Aragão", 6}, {"Gusmão", 5}, {"Prates", 5}, {"Viana", 12}, {"Sá", 8},
        {"Mota", 12}, {"Siqueira", 10}, {"Toledo", 6}, {"Esteves", 6}, {"Paiva", 8}, {"Rezende", 8},
        {"Bastos", 8}, {"Lacerda", 6}, {"Bittencourt", 5}, {"Brito", 10}, {"Duarte", 10}, {"Galvão", 6},
        {"Leite", 12}, {"Matos", 10}, {"Jesus", 12}, {"Aguiar", 8}, {"Rangel", 5}, {"Quintão", 2},
        {"D'Ávila", 4}, {"D'Almeida", 3}, {"D'Oliveira", 3}, {"Sant'Anna", 4}, {"Dall'Agnol", 2},
        {"D'Angelo", 2}, {"D'Arc", 2}, {"Dell'Isola", 1},
    });
    return names;
}

// Compares the whole surname, including case and accents: "Almeida" gives "de", but "D'Almeida"
// matches no entry and gives an empty string. The particle comes back without a trailing space, so
// a caller has to add one only when the result is not empty.
QString particleFor(const QString &surname)
{
    // Each surname stands under one particle only. The search stops at the first group that holds
    // the name, so a surname entered twice would take the earlier particle.
    static const QList<std::pair<QString, QStringList>> particles {
        {QStringLiteral("da"), words({"Silva", "Costa", "Rocha", "Mota", "Fonseca", "Conceição", "Cunha"})},
        {QStringLiteral("dos"), words({"Santos", "Reis", "Anjos", "Passos"})},
        {QStringLiteral("do"), words({"Nascimento", "Carmo", "Amaral", "Prado"})},
        {QStringLiteral("de"), words({"Souza", "Sousa", "Oliveira", "Almeida", "Jesus", "Andrade", "Lima", "Freitas",
                                      "Carvalho", "Paula", "Assis", "Castro", "Melo", "Sá", "Azevedo", "Barros",
                                      "Medeiros", "Araújo", "Lacerda", "Macedo", "Matos", "Brito", "Paiva", "Queiroz",
                                      "Siqueira", "Toledo", "Aguiar", "Moura", "Figueiredo", "Magalhães"})},
    };
    for (const auto &[particle, surnames] : particles)
        if (surnames.contains(surname))
            return particle;
    return {};
}

// The entries carry no leading space, so the caller has to separate them from the surname.
const QStringList &suffixes()
{
    static const QStringList list = words({"Filho", "Júnior", "Neto", "Sobrinho"});
    return list;
}

// Each opening is a noun or noun phrase that a subject can follow directly, as in "Análise" and
// "da qualidade da água". The entries hold no space at either end.
const QStringList &titleOpenings()
{
    static const QStringList list = words({
        "Análise", "Avaliação", "Estudo", "Caracterização", "Efeitos", "Impacto", "Perfil", "Diagnóstico",
        "Contribuições", "Desafios", "Percepção", "Uso", "Desenvolvimento", "Influência", "Qualidade",
        "Prevalência", "Mapeamento", "Modelagem", "Aplicação", "Proposta", "Determinantes", "Indicadores",
        "Limites e possibilidades", "Características", "Dinâmica", "Monitoramento", "Panorama", "Validação",
    });
    return list;
}

// Every entry starts with its own "de", "da", "do" or "das", already agreeing with the noun, so it
// can follow an opening without any grammar in the code. The same entries replace "%1" in abstract
// sentences, for example after "A análise" or "o acompanhamento". A new entry has to read well in
// both places and must not contain "%2", which the next replacement would fill.
const QStringList &titleSubjects()
{
    static const QStringList list = words({
        "da qualidade da água", "do uso da água na irrigação", "da gestão de recursos hídricos",
        "de práticas agroecológicas", "da produção de hortaliças orgânicas", "do manejo do solo",
        "da cobertura vegetal nativa", "de fungos micorrízicos", "da fauna de invertebrados aquáticos",
        "da atividade antimicrobiana de extratos vegetais", "de plantas medicinais",
        "da hipertensão arterial", "do diabetes mellitus tipo 2", "da saúde bucal", "do aleitamento materno",
        "da atenção primária à saúde", "da saúde mental de trabalhadores", "da obesidade infantil",
        "de doenças negligenciadas", "da vacinação contra a influenza", "do ensino de ciências",
        "da formação de professores", "da educação inclusiva", "da leitura literária",
        "do ensino de matemática", "da evasão escolar", "da educação de jovens e adultos",
        "de tecnologias digitais na sala de aula", "da história oral", "da memória coletiva",
        "do patrimônio cultural imaterial", "das políticas públicas de habitação", "do microcrédito",
        "da economia solidária", "do turismo rural", "do cooperativismo agrícola", "da agricultura familiar",
        "de redes de sensores sem fio", "de algoritmos de aprendizado de máquina",
        "da eficiência energética de edificações", "de concretos com resíduos de construção",
        "da energia solar fotovoltaica", "de biocombustíveis de segunda geração",
        "de materiais compósitos com fibras naturais", "da tradução de textos técnicos",
        "da variação linguística", "da literatura de cordel", "da música popular", "do teatro de rua",
        "da violência doméstica", "do envelhecimento ativo", "da segurança alimentar e nutricional",
        "do saneamento básico", "da coleta seletiva de resíduos sólidos", "da mobilidade urbana",
        "da comunicação comunitária", "do direito à moradia", "da participação social",
        "da água subterrânea", "da pesca artesanal",
    });
    return list;
}

// Each entry brings its own preposition, such as "em", "no", "na" or "entre", so it can close a
// title or stand for "%2" in an abstract. With "em feiras livres", the sentence ending "ações de
// extensão %2." ends "ações de extensão em feiras livres."
const QStringList &titleSettings()
{
    static const QStringList list = words({
        "em comunidades ribeirinhas", "no semiárido nordestino", "na rede pública de ensino",
        "em escolas do Vale do Mirzo", "em pacientes hipertensos", "no município de Santa Rita do Mirzo",
        "entre estudantes universitários", "em pequenas propriedades rurais", "na bacia do rio Mirzo",
        "em unidades básicas de saúde", "em assentamentos da reforma agrária", "no cerrado mineiro",
        "na Amazônia oriental", "em áreas de preservação permanente", "em idosos institucionalizados",
        "em gestantes atendidas pelo SUS", "no ensino médio integrado", "em cursos de licenciatura",
        "na periferia urbana", "em comunidades quilombolas", "em aldeias indígenas", "no litoral sul",
        "em cooperativas de catadores", "na zona da mata", "em hospitais universitários",
        "em empresas de pequeno porte", "no sertão do Mirzo", "em bibliotecas públicas",
        "na educação infantil", "em populações de baixa renda", "na região metropolitana",
        "entre agricultores familiares", "em sistemas agroflorestais", "na Mata Atlântica",
        "em reservatórios de abastecimento", "em canais de irrigação", "no ensino superior",
        "em municípios de pequeno porte", "na rede hoteleira", "em feiras livres",
    });
    return list;
}

// Unlike the other title parts, each closing brings its own leading colon or space and is meant to
// be appended directly. Put after "no semiárido nordestino", ": um estudo de caso" gives "no
// semiárido nordestino: um estudo de caso"; a separator in between would leave a stray space
// before the colon.
const QStringList &titleClosings()
{
    static const QStringList list = words({
        ": um estudo de caso", ": uma revisão sistemática", ": relato de experiência",
        ": resultados preliminares", " (2008-2011)", ": uma abordagem participativa", ": um estudo comparativo",
        ": análise de séries históricas", ": caminhos e desafios", " - fase II", ": o caso do Vale do Mirzo",
        ": proposta metodológica",
    });
    return list;
}

// Markers are optional: some sentences have both, some one and many none. They are found by plain
// text search, so the "8%." in the last sentence is left alone, but a figure written as "%1"
// followed by more digits would be taken for a marker. Several sentences contain commas, which the
// quoting in CsvFile keeps from splitting the column.
const QStringList &abstractSentences()
{
    static const QStringList list = words({
        "O trabalho investiga questões %1 %2, a partir de dados coletados entre 2009 e 2011.",
        "Foram realizadas entrevistas semiestruturadas e observação participante %2.",
        "A amostra reuniu participantes selecionados de forma aleatória e estratificada.",
        "Os resultados indicam diferenças significativas entre os grupos estudados (p < 0,05).",
        "A análise %1 mostrou que as condições locais pesam mais do que as políticas gerais.",
        "Discute-se o papel da universidade na produção de informação independente e acessível.",
        "Os dados foram tratados com estatística descritiva e testes não paramétricos.",
        "Conclui-se que o acompanhamento %1 precisa ser contínuo e articulado com a comunidade.",
        "A revisão da literatura aponta lacunas sobre o tema %2.",
        "Os participantes relataram dificuldades de acesso, custo elevado e falta de informação.",
        "O estudo propõe indicadores simples que podem ser acompanhados pelos gestores locais.",
        "A metodologia combinou levantamento documental, questionários e oficinas com os envolvidos.",
        "Os achados reforçam a importância de políticas públicas contínuas e da participação social.",
        "Espera-se que os resultados subsidiem ações de extensão %2.",
        "As medições foram feitas em triplicata, nos períodos seco e chuvoso.",
        "O modelo proposto reproduziu bem as séries observadas, com erro médio inferior a 8%.",
    });
    return list;
}

// None of these has a marker, so the subject and setting passed to paragraph() leave them
// unchanged. With six sentences and draws that may repeat, a five-sentence abstract is free of
// repeats only about 9% of the time (720 of 7,776 sequences).
const QStringList &englishSentences()
{
    static const QStringList list = words({
        "This paper studies a regional problem with data collected between 2009 and 2011.",
        "Interviews, questionnaires and field observation were combined.",
        "The results show significant differences between the groups studied.",
        "The authors discuss the role of the university as a source of independent information.",
        "Simple indicators are proposed for local managers to follow.",
        "The findings support continuous public policies and social participation.",
    });
    return list;
}

// Keep at least three different entries, or the loop in SourceFolder.cpp that collects three
// distinct keywords would not end. The chosen words are joined with "; ", so an entry containing a
// semicolon would read as two keywords.
const QStringList &keywords()
{
    static const QStringList list = words({
        "recursos hídricos", "agroecologia", "saúde pública", "educação", "formação docente",
        "políticas públicas", "extensão universitária", "sustentabilidade", "tecnologia social",
        "cultura popular", "desenvolvimento regional", "qualidade de vida", "inclusão", "energia",
        "meio ambiente", "linguagem", "memória", "economia solidária",
    });
    return list;
}

// "Linguística, Letras e Artes" contains a comma, so a category name has to be written as a quoted
// text in CSV, as CsvFile does.
const QStringList &categories()
{
    static const QStringList list = words({
        "Ciências Agrárias", "Ciências Biológicas", "Ciências da Saúde", "Ciências Exatas e da Terra",
        "Ciências Humanas", "Ciências Sociais Aplicadas", "Engenharias", "Linguística, Letras e Artes",
        "Educação", "Multidisciplinar", "Extensão Universitária", "Meio Ambiente e Sustentabilidade",
    });
    return list;
}

// Tied by index to sessionKinds(): a format added, removed or moved here needs the same change
// there.
const QStringList &formats()
{
    static const QStringList list = words({"Comunicação oral", "Pôster", "Mesa-redonda", "Minicurso"});
    return list;
}

// Index 1 pairs "Sessão de pôsteres" with the format "Pôster", and index 0 the plural
// "Comunicações orais" with "Comunicação oral". The last two labels are the same in both lists. A
// shorter list here would leave a format without a session kind.
const QStringList &sessionKinds()
{
    static const QStringList list =
        words({"Comunicações orais", "Sessão de pôsteres", "Mesa-redonda", "Minicurso"});
    return list;
}

// Index 0 is Monday, whereas QDate::dayOfWeek() counts Monday as 1, so a value from there needs
// one subtracted before it is used as an index.
const QStringList &weekdays()
{
    static const QStringList list =
        words({"Segunda-feira", "Terça-feira", "Quarta-feira", "Quinta-feira", "Sexta-feira", "Sábado", "Domingo"});
    return list;
}

} // namespace Vocabulary
