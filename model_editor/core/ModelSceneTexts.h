/*
 * Holds the forms the geometry reader adds to its problems when it refuses a model. Each gives the
 * chunk's place as {1}, then the numbers that show what was wrong, in the order the reader passes
 * them. kSceneFileUnreadable is the one form about a file rather than a chunk.
 */
#pragma once
// What the geometry reader says when it refuses a model. {1} is always the chunk, written as
// its place in the model ("OGF_CHILDREN[2] OGF_VERTICES"), the same in every language.
#include "messages/message.h"

namespace tavrin {

// Raised by SceneReader::Require for a chunk the visual must have, with {1} built from the
// visual's place and the chunk's id.
inline const messages::MessageForm kSceneChunkMissing{"Нет сегмента {1}.",
                                                      "Chunk {1} is missing."};
// {2} is the bytes the next read needs; {3} is what remains in the chunk.
inline const messages::MessageForm kSceneChunkCutShort{
    "Сегмент {1} обрывается: нужно {2} байт, есть {3}.",
    "Chunk {1} is cut short: {2} bytes needed, {3} there."};
// {2} is the size the chunk's header declares; {3} is what is left in the data that holds it.
inline const messages::MessageForm kSceneChunkPastEnd{
    "Сегмент {1} объявляет {2} байт, а до конца данных {3}.",
    "Chunk {1} declares {2} bytes, but only {3} are left."};
inline const messages::MessageForm kSceneStringNoZero{"Сегмент {1}: строка без завершающего нуля.",
                                                      "Chunk {1}: a string without its zero."};
// {2} is the version the header holds.
inline const messages::MessageForm kSceneFormatVersion{
    "Сегмент {1}: версия формата {2}, читается только 4.",
    "Chunk {1}: format version {2}; only version 4 is read."};
inline const messages::MessageForm kSceneModelTypeUnknown{"Сегмент {1}: неизвестный тип модели {2}.",
                                                          "Chunk {1}: unknown model type {2}."};
// The particle type is known but has no geometry to draw, so it gets its own form rather than
// kSceneModelTypeUnknown.
inline const messages::MessageForm kSceneModelTypeNoGeometry{
    "Сегмент {1}: у модели типа {2} (частицы) нет геометрии.",
    "Chunk {1}: a model of type {2} (particles) has no geometry."};
// {2} is the vertex format and {3} the model type; a format is judged against the type.
inline const messages::MessageForm kSceneVertexFormatUnknown{
    "Сегмент {1}: неизвестный формат вершин {2} для модели типа {3}.",
    "Chunk {1}: unknown vertex format {2} for a model of type {3}."};
// {2} is the vertex's number within the chunk.
inline const messages::MessageForm kSceneVertexNotFinite{
    "Сегмент {1}: координаты вершины № {2} не числа.",
    "Chunk {1}: vertex {2} has a position that is not a number."};
// {2} is the offending index value and {3} the vertex count, so any {2} at or above {3} is
// refused.
inline const messages::MessageForm kSceneIndexPastVertices{
    "Сегмент {1}: индекс {2} за пределами {3} вершин.",
    "Chunk {1}: index {2} is past the {3} vertices."};
// For example, an index count of 7 is refused, since the last triangle would be incomplete.
inline const messages::MessageForm kSceneIndexCountNotTriangles{
    "Сегмент {1}: число индексов {2} не кратно трём.",
    "Chunk {1}: the index count {2} is not a multiple of three."};
inline const messages::MessageForm kSceneNoSlideWindow{
    "Сегмент {1}: нет ни одного уровня детализации.",
    "Chunk {1}: there is no level of detail."};
// {2} is the triangle count, {3} the first index, {4} the index count. Starting at index 90 with 5
// triangles needs 105 indices.
inline const messages::MessageForm kSceneSlideWindowPast{
    "Сегмент {1}: полная детализация ({2} треугольников с индекса {3}) выходит за {4} индексов.",
    "Chunk {1}: the full detail ({2} triangles from index {3}) runs past the {4} indices."};
// {1} is the place of the visual one level too deep; {2} is kMaxChildDepth.
inline const messages::MessageForm kSceneNestedTooDeep{
    "Сегмент {1}: элементы вложены глубже {2} уровней.",
    "Chunk {1}: children are nested deeper than {2} levels."};

// Not about a chunk: {1} is the file, {2} the system's reason.
inline const messages::MessageForm kSceneFileUnreadable{"Не удалось прочитать {1}: {2}",
                                                        "Cannot read {1}: {2}"};

}  // namespace tavrin
