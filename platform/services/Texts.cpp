/*
 * Fetches texts by id from the services in place and fills their placeholders.
 */
#include "platform/services/Texts.h"

#include "platform/services/Services.h"

namespace services {

CString TextOf(int id) { return CString(Current().Text(id).c_str()); }

CString FillPlaceholders(CString text, const CString& first, const CString& second) {
  // Replacing "##" first means any "@@" inside `first` is then replaced by `second` too.
  text.Replace("##", first);
  text.Replace("@@", second);
  return text;
}

CString FilledText(int id, const CString& first, const CString& second) {
  return FillPlaceholders(TextOf(id), first, second);
}

}  // namespace services
