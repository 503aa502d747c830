/*
 * Keeps one opener in a function-local static; OpenTableView does nothing while it is empty.
 */
#include "instrument/dialogs/TableViewSeam.h"

namespace {

TableViewOpener& Opener() {
  static TableViewOpener opener;
  return opener;
}

}  // namespace

namespace dialogs {

void SetTableViewOpener(TableViewOpener opener) { Opener() = std::move(opener); }

void OpenTableView() {
  if (Opener()) Opener()();
}

}  // namespace dialogs
