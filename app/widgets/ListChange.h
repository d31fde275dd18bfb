// The change event of a drop-down list with an edit field.
#pragma once

#include <functional>

class QComboBox;

// Runs handler once for every change of the list's selected entry or of its text: picking an entry,
// typing, and also picking the very entry whose text was typed before, which changes only the
// selection. Changes made before this call do not count.
void ConnectListChange(QComboBox* list, std::function<void()> handler);
