/*
 * Holds the texts tavrin-cli render prints. Each is a MessageForm with a Russian and an English
 * form, and {n} marks the places its arguments fill. A Said overload renders a whole list of
 * messages in the run's language, joined by a separator.
 */
#pragma once
// What tavrin-cli render says, in both languages.
#include <string>

#include "Language.h"
#include "messages/message.h"

namespace tavrin {

using ::Said;
// The using line above brings the global Said in beside this overload, so that calls inside tavrin
// find both. This one joins a list, such as failures with " " or textures not drawn with "; ".
inline std::string Said(const messages::Messages& list, std::string_view separator) {
  return messages::Render(list, RunLanguage(), separator);
}

// {1}: the model, {2}: the picture.
inline const messages::MessageForm kPictureWritten{"{1}: записана картинка {2}",
                                                   "{1}: picture {2} written"};
// {1}: the textures not drawn, each with its reason.
inline const messages::MessageForm kPictureTexturesMissing{"  без текстур: {1}",
                                                           "  textures not drawn: {1}"};
// {1}: the model, {2}: why.
inline const messages::MessageForm kPictureFailed{"{1}: {2} Картинка не записана.",
                                                  "{1}: {2} No picture written."};
// {1}: the picture, {2}: the system's reason.
inline const messages::MessageForm kPictureNotWritten{"не удалось записать {1}: {2}.",
                                                      "cannot write {1}: {2}."};
// {1}: the folder, {2}: the system's reason.
inline const messages::MessageForm kPictureFolderNotMade{"не удалось создать папку {1}: {2}.",
                                                         "cannot make the folder {1}: {2}."};
// {1}: models, {2}: pictures written, {3}: of them with textures not drawn, {4}: failed.
inline const messages::MessageForm kPictureSummary{
    "Моделей: {1}; записано картинок: {2} (без некоторых текстур: {3}), не удалось: {4}",
    "{1} models: {2} pictures written ({3} with textures not drawn), {4} failed"};
// Printed on stderr when an interrupt stops a tree run before its last model.
inline const messages::MessageForm kPictureInterrupted{
    "Прервано: остановлено после последней названной модели; остальные не просмотрены.",
    "Interrupted: stopped after the last model listed; the others were not looked at."};

// Usage errors.
inline const messages::MessageForm kRenderOneModel{
    "render берёт одну модель с --output или папку с -r и --output-dir",
    "render takes one model with --output, or a folder with -r and --output-dir"};
// Given when one model is rendered without --output.
inline const messages::MessageForm kRenderNeedsOutput{"укажите --output ФАЙЛ.png",
                                                      "--output FILE.png is required"};
// Given when a tree is rendered without --output-dir.
inline const messages::MessageForm kRenderNeedsOutputDir{"укажите --output-dir ПАПКА",
                                                         "--output-dir DIR is required"};
// {1}: the value given.
inline const messages::MessageForm kRenderBadSize{
    "--size {1}: нужно ШИРИНАxВЫСОТА, от 1 до 8192 каждое",
    "--size {1}: WIDTHxHEIGHT is needed, each from 1 to 8192"};
// {1}: the option, {2}: the value given.
inline const messages::MessageForm kRenderBadAngle{"{1} {2}: нужно число градусов",
                                                   "{1} {2}: a number of degrees is needed"};
// {1}: the folder.
inline const messages::MessageForm kRenderNotAFolder{"'{1}' не папка", "'{1}' is not a folder"};

}  // namespace tavrin
