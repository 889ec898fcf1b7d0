#pragma once
// The message for a field whose text was refused (EncodeEnteredText): a character that
// Windows-1251 lacks, so that neither a save nor the dump writes it as '?', or a control
// character.
#include <string>

#include "messages/message.h"
#include "model_editor/core/Cp1251.h"

// `field` names the field, `refused` is the refused encoding.
messages::Message MissingCharacterMessage(const std::string& field, const Cp1251Encoding& refused);

// The message for a file name given with a space at either end (HasBlankAtEnd).
messages::Message BlankAtEndMessage(const std::string& field);
