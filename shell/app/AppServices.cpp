/*
 * Gives window services each id's text as the translator shows it.
 */
#include "shell/app/AppServices.h"

#include "shell/base/Translator.h"

std::string AppServices::Text(int id) { return g_Translator.ShownText(id).str(); }
