/*
 * Builds refused-field messages: a control character is named with RefusedCharacterName, and any
 * other refused character is passed as the encoding's missing value.
 */
#include "MissingCharacter.h"

#include "WindowMessages.h"
#include "model_editor/core/EnteredText.h"

messages::Message BlankAtEndMessage(const std::string& field) {
  return messages::Message(tavrin::kFieldBlankAtEnd, field);
}

messages::Message MissingCharacterMessage(const std::string& field, const Cp1251Encoding& refused) {
  if (refused.control) {
    return messages::Message(tavrin::kFieldControlCharacter, field, RefusedCharacterName(refused));
  }
  return messages::Message(tavrin::kFieldMissingCharacter, field, refused.missing);
}
