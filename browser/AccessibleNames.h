#pragma once

class QWidget;

// The names and descriptions assistive technology reads for the browser window's controls,
// in both languages like their captions, kept in one table by objectName.
namespace AccessibleNames {

// Gives every control under `root` that the table names its accessible name and description.
void describe(QWidget &root);

} // namespace AccessibleNames
