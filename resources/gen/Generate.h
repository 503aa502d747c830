#pragma once
// This file is not part of the generator's interface: the writers that
// GenerateAll puts together.

#include "resources/gen/Inventory.h"

namespace resgen {

std::string WriteResourceFile(const Inventory& inventory);
std::string WriteInventoryListing(const Inventory& inventory);
// The header of the ids by name (IdsHeaderPath()); false with `error` when
// two templates' named controls would share a class name.
bool WriteIdsHeader(const Inventory& inventory, std::map<std::string, std::string>& files,
                    std::string& error);
std::string IdsHeaderPath();
// Every text in both languages as a header the translator compiles in
// (CarriedTextsPath()).
std::string WriteCarriedTexts(const Inventory& inventory);
std::string CarriedTextsPath();
// The language files below program/Languages/ by name; false with `error`
// when the translator could not read them whole.
bool WriteLanguageFiles(const Inventory& inventory, std::map<std::string, std::string>& files,
                        std::string& error);
// The pictures as XPM text by their path below resources/; false with
// `error` for a picture name the drawing code does not know (a toolbar
// button's picture is named "cmd-" and its command's name).
bool DrawArt(const Inventory& inventory, std::map<std::string, std::string>& files,
             std::string& error);

std::string ArtPath(const std::string& name);  // "art/<name>.xpm"
std::string ToolbarArtPath(const Toolbar& toolbar);

}  // namespace resgen
