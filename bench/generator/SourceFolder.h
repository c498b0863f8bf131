#pragma once

#include "Congress.h"

#include <QString>

#include <cstdint>

// Writes the congress as an organizers' source folder into `directory` (created when missing):
// the CSV files, congress.ini and, inline in papers.csv, each paper's abstract and keywords in
// Portuguese and English, made up from `seed`. mirzo2012-make-image turns it into the image.
// Throws std::runtime_error on failure.
void writeSourceFolder(const Congress::Proceedings &congress, const QString &directory, std::uint64_t seed);
