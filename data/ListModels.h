#pragma once

class TdtmMain;

// Makes the list model of each data set the browser's lists show, with what a screen reader
// reads for each row: a paper's title and authors (and, where the row has them, its session,
// day, time and room), a session's name, day, time and room, a day, an author.
namespace ListModels {
void make(TdtmMain &data);
} // namespace ListModels
