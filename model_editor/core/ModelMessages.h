/*
 * Gathers the message forms the core hands back to the window and tavrin-cli, each as a Russian
 * and an English text with numbered placeholders. Multi-line texts break their lines with \r\n in
 * both languages. Chunk read errors end with the read position so the bytes can be found. The
 * forms for a refused value are meant to be read in sequence: kValueRefused first, then one of the
 * value forms that follow it.
 */
#pragma once
// What Tavrin's core says: every problem a load, a save, a property setter or the texture dump
// meets, and the outcomes the window and tavrin-cli both report, in Russian (as the window shows
// it) and in English (tavrin-cli --lang en). The core returns these as messages; the window and
// tavrin-cli render them.
#include "messages/message.h"

namespace tavrin {

// A loaded or saved file.
inline const messages::MessageForm kOpenFailed{"Ошибка открытия файла:\r\n{1}",
                                               "Cannot open the file:\r\n{1}"};
// {1} holds whatever the caller puts after the line break. It is used for any save failure that
// has no form of its own below.
inline const messages::MessageForm kSaveFailed{"Ошибка сохранения файла:\r\n{1}",
                                               "Cannot save the file:\r\n{1}"};
// A save that cannot create its temporary file in the target's folder ends with this form, not
// kSaveFailed.
inline const messages::MessageForm kFolderForbidsTemporary{
    "Ошибка сохранения файла:\r\nпапка файла не позволяет создать в ней временный файл, без "
    "которого безопасное сохранение невозможно ({1}).",
    "Cannot save the file:\r\nits folder does not allow a temporary file, without which a safe "
    "save is impossible ({1})."};
// Kept apart from kSaveFailed so a read-only file is named as the cause.
inline const messages::MessageForm kReadOnlyFile{
    "Ошибка сохранения файла:\r\nфайл доступен только для чтения ({1}).",
    "Cannot save the file:\r\nthe file is read-only ({1})."};
// {1} is the byte limit that chunk sizes can hold. The text promises the file on disk is
// untouched.
inline const messages::MessageForm kFileTooLong{
    "Ошибка сохранения файла:\r\nфайл стал бы длиннее {1} байт, а размеры сегментов данных "
    "больше не вмещают. Файл не изменён.",
    "Cannot save the file:\r\nthe file would grow past {1} bytes, which the chunk sizes cannot "
    "hold. The file is unchanged."};

// Chunks.
inline const messages::MessageForm kChunkReadShort{
    "Ошибка чтения сегмента данных:\r\nПопытка прочитать {1} байт из оставшихся {2}!\r\nПозиция "
    "чтения {3}.",
    "Chunk read error:\r\nAn attempt to read {1} bytes of the {2} left!\r\nRead position {3}."};
// {1} is how many bytes were read beyond the chunk's end, not the total read.
inline const messages::MessageForm kChunkOverRead{
    "Ошибка чтения сегмента данных:\r\nПрочитано на {1} байт больше!\r\nПозиция чтения {2}.",
    "Chunk read error:\r\n{1} bytes more were read!\r\nRead position {2}."};
// Reported when a read is asked for while no chunk is open. kNoChunkToWrite is its counterpart for
// writing.
inline const messages::MessageForm kNoChunkToRead{
    "Ошибка чтения сегмента данных:\r\nНет открытого сегмента!\r\nПозиция чтения {1}.",
    "Chunk read error:\r\nNo chunk is open!\r\nRead position {1}."};
// Same shape as kNoChunkToRead, with the write position in {1}.
inline const messages::MessageForm kNoChunkToWrite{
    "Ошибка записи сегмента данных:\r\nНет открытого сегмента!\r\nПозиция записи {1}.",
    "Chunk write error:\r\nNo chunk is open!\r\nWrite position {1}."};

// A model's layout: the expected chunk name, the one read, the position.
inline const messages::MessageForm kWrongFileChunk{
    "Неверный тип сегмента данных в заголовке файла!\r\nОжидается - {1}, прочитан - {2}.\r\n"
    "Позиция чтения {3}.",
    "Wrong chunk type in the file's header!\r\nExpected {1}, read {2}.\r\nRead position {3}."};
// {1} is the child's number, {2} the expected chunk number, {3} the one found, {4} the read
// position.
inline const messages::MessageForm kWrongChildNumber{
    "Неверный номер сегмента данных элемента № {1} !\r\nОжидается - {2}, прочитан - {3}.\r\n"
    "Позиция чтения {4}.",
    "Wrong chunk number of child {1}!\r\nExpected {2}, read {3}.\r\nRead position {4}."};
// Like kWrongFileChunk, but inside a child, so the child's number comes first and every other
// placeholder moves up by one.
inline const messages::MessageForm kWrongChildChunk{
    "Неверный тип сегмента данных в заголовке элемента № {1} !\r\nОжидается - {2}, прочитан - "
    "{3}.\r\nПозиция чтения {4}.",
    "Wrong chunk type in the header of child {1}!\r\nExpected {2}, read {3}.\r\nRead position "
    "{4}."};

// The chunks after the meshes.
inline const messages::MessageForm kTailHeaderShort{
    "Неполный заголовок сегмента данных после OGF_CHILDREN!\r\nОсталось {1} байт.\r\nПозиция "
    "после OGF_CHILDREN {2}.",
    "Incomplete chunk header after OGF_CHILDREN!\r\n{1} bytes left.\r\nPosition after "
    "OGF_CHILDREN {2}."};
// {1} is the chunk's name, {2} its declared size, {3} the bytes left, {4} the position after
// OGF_CHILDREN. The chunk is refused when {2} exceeds {3}.
inline const messages::MessageForm kTailChunkSize{
    "Неверный размер сегмента данных {1}!\r\nРазмер {2}, осталось {3} байт.\r\nПозиция после "
    "OGF_CHILDREN {4}.",
    "Wrong size of the chunk {1}!\r\nSize {2}, {3} bytes left.\r\nPosition after OGF_CHILDREN "
    "{4}."};
// The offset here and in the next two forms counts from the start of the chunk's payload, not from
// the start of the file.
inline const messages::MessageForm kPayloadNoZero{
    "Неверное содержимое сегмента данных {1}!\r\nСтрока без завершающего нуля, смещение в "
    "сегменте {2}.",
    "Wrong contents of the chunk {1}!\r\nA string without its closing zero at offset {2} in the "
    "chunk."};
// {2} is the offset at which the data ran out.
inline const messages::MessageForm kPayloadCutShort{
    "Неверное содержимое сегмента данных {1}!\r\nДанные обрываются, смещение в сегменте {2}.",
    "Wrong contents of the chunk {1}!\r\nThe data breaks off at offset {2} in the chunk."};
// {2} is the count read from the chunk and {3} the chunk's whole size. The count cannot fit
// however small each item is.
inline const messages::MessageForm kPayloadCount{
    "Неверное содержимое сегмента данных {1}!\r\nКоличество {2} не помещается в сегмент из {3} "
    "байт.",
    "Wrong contents of the chunk {1}!\r\nA count of {2} does not fit a chunk of {3} bytes."};
// A value refused for its chunk: this, then the value's problem.
inline const messages::MessageForm kValueRefused{
    "Значение сегмента данных {1} не может быть записано:",
    "The value of the chunk {1} cannot be written:"};
// Used for a string that may hold line breaks but not a zero byte.
inline const messages::MessageForm kStringHoldsZero{"Строка содержит нулевой байт.",
                                                    "The string holds a zero byte."};
// The stricter form, for strings where a line break is refused as well.
inline const messages::MessageForm kStringHoldsLineBreak{
    "Строка содержит перевод строки или нулевой байт.",
    "The string holds a line break or a zero byte."};
// A name list is refused for an empty name, a comma or a zero byte. Only the comma form quotes the
// offending name, as {1}.
inline const messages::MessageForm kEmptyNameInList{"Пустое имя в списке.",
                                                    "An empty name in the list."};
// {1} is the whole name that holds the comma.
inline const messages::MessageForm kNameHoldsComma{"Имя \"{1}\" содержит запятую.",
                                                   "The name \"{1}\" holds a comma."};
// The name itself is not shown, since it holds a zero byte.
inline const messages::MessageForm kNameHoldsZero{"Имя содержит нулевой байт.",
                                                  "A name holds a zero byte."};
// Saving over another program's change.
inline const messages::MessageForm kEditedChildGone{
    "Элемент № {1}, изменённый вами, больше не существует в файле (элементов теперь: {2}).",
    "Child {1}, which you changed, no longer exists in the file (children now: {2})."};

// Why a run broke off: a failed allocation, another exception (its own text), anything else.
inline const messages::MessageForm kOutOfMemory{"недостаточно памяти", "out of memory"};
// Used when what broke the run carries no text of its own.
inline const messages::MessageForm kUnknownError{"неизвестная ошибка", "unknown error"};
// The exception's own text passes through as {1}, unchanged and untranslated in both languages.
inline const messages::MessageForm kLibraryError{"{1}", "{1}"};

// Outcomes the window and tavrin-cli both report.
inline const messages::MessageForm kReadError{"Ошибка чтения!", "Read error!"};
// Short outcomes with no placeholders. The detail, where there is any, comes from the forms above.
inline const messages::MessageForm kWriteError{"Ошибка записи!", "Write error!"};
// Reported only once a save has finished.
inline const messages::MessageForm kSaved{"Успешно сохранён!", "Saved successfully!"};

}  // namespace tavrin
