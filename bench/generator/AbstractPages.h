#pragma once

#include "Congress.h"

#include <QString>

#include <cstdint>

// Writes the abstract page "trab_<ID_TRA>.htm" of every paper into `directory` (created when
// missing), with the style of `demoPage`, a page of the demo proceedings. Throws
// std::runtime_error on failure.
void writeAbstractPages(const Congress::Proceedings &congress, const QString &directory, const QString &demoPage,
                        std::uint64_t seed);
