#include "data/ListModels.h"

#include "data/DataSetModel.h"
#include "data/UdtmMain.h"

namespace {
QStringList only(const char *field)
{
    return {QString::fromLatin1(field)};
}
} // namespace

namespace ListModels {

void make(TdtmMain &data)
{
    const QStringList times = {QStringLiteral("HINICIAL"), QStringLiteral("HFINAL")};
    DataSetModel::of(*data.IBqryPesquisa)
        .setSpokenFields({only("TITULO"), only("AUTORES"), only("NOME"), only("NOME_CAT")});
    DataSetModel::of(*data.IBqryAgenda)
        .setSpokenFields({only("TITULO"), only("AUTORES"), only("NOME_SESSAO"), only("DIA"), times, only("SSL_DESCRICAO"),
                          only("NOME"), only("NOME_CAT")});
    DataSetModel::of(*data.IBqrySessao)
        .setSpokenFields({only("NOME_SESSAO"), only("DIA"), times, only("SSL_DESCRICAO")});
    DataSetModel::of(*data.IBqryDiaSessao).setSpokenFields({only("DIA")});
    DataSetModel::of(*data.IBqryAutores).setSpokenFields({only("NOME")});
    DataSetModel::of(*data.IBqryCategoria).setSpokenFields({only("NOME_CAT")});
}

} // namespace ListModels
