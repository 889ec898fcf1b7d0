/*
 * Holds the message forms the model check reports, each with a Russian text first and an English
 * text second. Numbered placeholders take the arguments in the order the check passes them: the
 * walk in OGFCheckFacts.cpp gives kCheckChunkPastEnd the chunk's name and then its position. The
 * first four forms cover a model that cannot be walked. The rest cover the rules, with the
 * user-data forms last.
 */
#pragma once
// The model check's messages. Where the game stops, its own message (from the engine's log)
// ends the text, so a modder can match it to a crash log.
#include "messages/message.h"

namespace tavrin {

// Reading the model.
inline const messages::MessageForm kCheckUnreadable{"Модель не читается: {1}",
                                                    "The model cannot be read: {1}"};
// {2} is the chunk's start less eight, so it points at the chunk's header rather than its payload.
// The walk raises this form when a chunk's declared end passes the end of the file, or of the
// chunk or child that holds it, or when its size is negative.
inline const messages::MessageForm kCheckChunkPastEnd{
    "Сегмент {1} (позиция {2}) выходит за конец того, что его содержит",
    "Chunk {1} at {2} runs past the end of what holds it"};
// Raised when a property chunk (bone names, user data, LOD or motion references) holds more than
// the walk's 16 MiB limit. It is raised before any buffer for the payload is sized.
inline const messages::MessageForm kCheckChunkTooLarge{"Сегмент {1} слишком велик для чтения",
                                                       "Chunk {1} is too large to be read"};
// Raised when reading a child's texture and shader names carries the read position past the end of
// the texture chunk. {1} is again the header position.
inline const messages::MessageForm kCheckTextureNamesCut{
    "Сегмент текстуры (позиция {1}) обрывается посреди имён",
    "The texture chunk at {1} ends inside its names"};

// The rules.
inline const messages::MessageForm kCheckTextureMissing{
    "Нет текстуры {1}.dds (игра рисует вместо неё заглушку)",
    "Texture {1}.dds not found (the game draws its placeholder instead)"};
// The name is the texture's name with "_bump" added, so {1} takes the same value as in
// kCheckTextureMissing.
inline const messages::MessageForm kCheckBumpMissing{"Нет карты рельефа {1}_bump.dds",
                                                     "Bump map {1}_bump.dds not found"};
// After the colon the text is the game's own words, with {1} as the LOD reference the model
// stores.
inline const messages::MessageForm kCheckLodMissing{"Нет модели LOD: Can't find model file '{1}'.",
                                                    "No LOD model: Can't find model file '{1}'."};
inline const messages::MessageForm kCheckMotionMissing{
    "Нет анимаций: Can't find motion file '{1}'.",
    "No motions: Can't find motion file '{1}'."};
// {1} is the child's number and {2} is the name's length in bytes. A name exactly 255 bytes long
// is still read by the game.
inline const messages::MessageForm kCheckTextureNameTooLong{
    "Имя текстуры элемента № {1} длиной {2} байт (игра читает до 255)",
    "The texture name of child {1} is {2} bytes long (the game reads up to 255)"};
inline const messages::MessageForm kCheckShaderNameTooLong{
    "Имя шейдера элемента № {1} длиной {2} байт (игра читает до 255)",
    "The shader name of child {1} is {2} bytes long (the game reads up to 255)"};
// {1} is the first byte of the header chunk, which the walk takes as the format version.
inline const messages::MessageForm kCheckHeaderVersion{
    "Версия формата {1}, игра читает только 4: Invalid visual version",
    "Format version {1}, the game reads 4 only: Invalid visual version"};
inline const messages::MessageForm kCheckTooManyBones{
    "{1} костей, игра держит не больше 64: More than 64 bones is a crazy thing!",
    "{1} bones, the game holds 64 at most: More than 64 bones is a crazy thing!"};
inline const messages::MessageForm kCheckBoneParentMissing{
    "У кости «{1}» родитель «{2}», которого нет среди костей",
    "Bone \"{1}\" has the parent \"{2}\", which is not among the bones"};
// {1} may be zero or above one. Both break the single-root rule.
inline const messages::MessageForm kCheckBoneRoots{
    "Костей без родителя: {1}, игра требует ровно одну",
    "{1} bones without a parent; the game needs exactly one"};
// Both names are given as the model stores them. This means the two bones would become one name
// once the game lowers the letters.
inline const messages::MessageForm kCheckBoneNameCase{
    "Кости «{1}» и «{2}» различаются только регистром букв (игра приводит имена к строчным)",
    "Bones \"{1}\" and \"{2}\" differ only in letter case (the game lowers every name)"};

// User data, as the game's settings reader takes it; {1} is the line: its number, or
// "<file>:<number>" in a file the user data includes.
inline const messages::MessageForm kCheckUserDataSection{
    "Пользовательские данные, строка {1}: Bad ini section found: {2}",
    "User data, line {1}: Bad ini section found: {2}"};
// {2} is the include's name as the user data writes it.
inline const messages::MessageForm kCheckUserDataInclude{
    "Пользовательские данные, строка {1}: Can't find include file: {2}",
    "User data, line {1}: Can't find include file: {2}"};
// The duplicate is reported at the line of its second occurrence, as the line number in {1} shows.
inline const messages::MessageForm kCheckUserDataDuplicate{
    "Пользовательские данные, строка {1}: Duplicate section '{2}' found.",
    "User data, line {1}: Duplicate section '{2}' found."};
// {2} is the section that could not be found.
inline const messages::MessageForm kCheckUserDataParent{
    "Пользовательские данные, строка {1}: Can't find section '{2}'.",
    "User data, line {1}: Can't find section '{2}'."};
}  // namespace tavrin
