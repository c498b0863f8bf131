#include "pictures.h"

#include <array>
#include <cstring>

namespace pictures {

namespace {

const std::array table = {
    Picture{startMenu, {800, 550}},   Picture{logo, {650, 80}},         Picture{warning, {650, 80}},
    Picture{close, {34, 34}},         Picture{menu, {24, 24}},          Picture{back, {24, 24}},
    Picture{first, {20, 20}},         Picture{prior, {20, 20}},         Picture{next, {20, 20}},
    Picture{last, {20, 20}},          Picture{search, {24, 24}},        Picture{result, {24, 24}},
    Picture{sessions, {24, 24}},      Picture{authors, {24, 24}},       Picture{menuSearch, {32, 32}},
    Picture{menuTitles, {32, 32}},    Picture{menuAuthors, {32, 32}},   Picture{menuSessions, {32, 32}},
    Picture{menuHome, {32, 32}},
};

} // namespace

std::span<const Picture> all()
{
    return table;
}

const char *fileName(const Picture &picture)
{
    constexpr char prefix[] = ":/pictures/";
    return picture.path + std::strlen(prefix);
}

} // namespace pictures
