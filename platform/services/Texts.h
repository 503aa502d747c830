#pragma once
// The texts the program shows by id, through the services in place
// (Services::Text: the translator in the program, a test's table), as the
// framework's strings, and the filling of their placeholders: "##" and "@@"
// stand for what the caller supplies (a name, a number, a cause).

#include "platform/afx/String.h"

namespace services {

// The translated text of an id; empty when it has none.
CString TextOf(int id);
// `text` with every "##" replaced by `first` and every "@@" by `second`.
CString FillPlaceholders(CString text, const CString& first, const CString& second = CString());
// The text of an id with its placeholders filled.
CString FilledText(int id, const CString& first = CString(), const CString& second = CString());

}  // namespace services
