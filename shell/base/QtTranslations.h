#pragma once
// Qt's own texts (the buttons and labels of its file, print and colour
// dialogs and of its standard buttons) in the program's language, from the
// translations Qt installs beside itself.

namespace shell {

// Qt's Simplified Chinese texts installed, or (false) Qt's own English.
// Without a running application, or where Qt's translations are not
// installed, Qt keeps its English texts.
void UseQtTranslations(bool chinese);

}  // namespace shell
