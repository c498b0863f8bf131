#pragma once

#include "Proceedings.h"

#include <QString>

#include <functional>

// The abstract pages, conteudo/res/trab_<id>.htm, one per paper, made from one template on
// every core, and the pictures beside them. `progress` hears the number of pages written so far,
// called from any of the threads that write them.
// Throws std::runtime_error when a file cannot be written.
void writeAbstractPages(const Source::Proceedings &proceedings, const QString &directory,
                        const std::function<void(int written)> &progress = {});

// The site pages, site/<name>.htm, from one template with the congress's texts, their style
// sheet and pictures.
void writeSitePages(const Source::Proceedings &proceedings, const QString &directory);
