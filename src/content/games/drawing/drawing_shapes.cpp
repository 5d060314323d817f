#include "content/games/drawing/drawing_shapes.h"

#include "platform/core/process_state.h"

namespace orvessa::content::drawing {
namespace {

using games::GraphMotorData;
using Type = GraphMotorData::Cell::Type;
using Cell = Vector2Int;

/// Three by three, for the shapes.
constexpr Vector2Int kSquareGrid{3, 3};
/// Three columns by five rows, for the digits.
constexpr Vector2Int kDigitGrid{3, 5};
/// Four columns by five rows, for the letters.
constexpr Vector2Int kLetterGrid{4, 5};

struct Shape {
  std::shared_ptr<GraphMotorData> data, mirrored;
};

Shape Mirrored(const std::string& id, Vector2Int grid, std::vector<Stroke> strokes, std::vector<Stroke> rtl) {
  return {MakeShape(id, grid, std::move(strokes)), MakeShape(id + "_rtl", grid, std::move(rtl))};
}

std::vector<Shape> ShapeList() {
  const Vector2Int g = kSquareGrid;
  return {
      {MakeShape("shape_vertical", g, {{{1, 2}, {1, 1}, {1, 0}}})},
      Mirrored("shape_horizontal", g, {{{0, 1}, {1, 1}, {2, 1}}}, {{{2, 1}, {1, 1}, {0, 1}}}),
      Mirrored("shape_circle", {4, 4}, {{{1, 3}, {2, 3}, {3, 2}, {3, 1}, {2, 0}, {1, 0}, {0, 1}, {0, 2}, {1, 3}}},
               {{{2, 3}, {1, 3}, {0, 2}, {0, 1}, {1, 0}, {2, 0}, {3, 1}, {3, 2}, {2, 3}}}),
      Mirrored("shape_plus", g, {{{1, 2}, {1, 1}, {1, 0}}, {{0, 1}, {1, 1}, {2, 1}}},
               {{{1, 2}, {1, 1}, {1, 0}}, {{2, 1}, {1, 1}, {0, 1}}}),
      Mirrored("shape_cross", g, {{{0, 2}, {1, 1}, {2, 0}}, {{2, 2}, {1, 1}, {0, 0}}},
               {{{2, 2}, {1, 1}, {0, 0}}, {{0, 2}, {1, 1}, {2, 0}}}),
      Mirrored("shape_square", g, {{{0, 2}, {2, 2}, {2, 0}, {0, 0}, {0, 2}}},
               {{{2, 2}, {0, 2}, {0, 0}, {2, 0}, {2, 2}}}),
      Mirrored("shape_triangle", g, {{{1, 2}, {2, 0}, {0, 0}, {1, 2}}}, {{{1, 2}, {0, 0}, {2, 0}, {1, 2}}}),
      {MakeShape("shape_diagonal_rtl", g, {{{2, 2}, {1, 1}, {0, 0}}})},
      {MakeShape("shape_diagonal_ltr", g, {{{0, 2}, {1, 1}, {2, 0}}})},
  };
}

std::vector<std::shared_ptr<GraphMotorData>> DigitList() {
  const Vector2Int g = kDigitGrid;
  return {
      MakeShape("number_0", g, {{{0, 4}, {2, 4}, {2, 0}, {0, 0}, {0, 4}}}),
      MakeShape("number_1", g, {{{0, 3}, {1, 4}, {1, 0}}}),
      MakeShape("number_2", g, {{{0, 4}, {2, 4}, {2, 2}, {0, 0}, {2, 0}}}),
      MakeShape("number_3", g, {{{0, 4}, {2, 4}, {2, 2}, {2, 0}, {0, 0}}, {{0, 2}, {2, 2}}}),
      MakeShape("number_4", g, {{{0, 4}, {0, 2}, {2, 2}}, {{2, 4}, {2, 2}, {2, 0}}}),
      MakeShape("number_5", g, {{{2, 4}, {0, 4}, {0, 2}, {2, 2}, {2, 0}, {0, 0}}}),
      MakeShape("number_6", g, {{{2, 4}, {0, 4}, {0, 2}, {0, 0}, {2, 0}, {2, 2}, {0, 2}}}),
      MakeShape("number_7", g, {{{0, 4}, {2, 4}, {1, 0}}}),
      MakeShape("number_8", g, {{{0, 2}, {0, 4}, {2, 4}, {2, 2}, {0, 2}, {0, 0}, {2, 0}, {2, 2}}}),
      MakeShape("number_9", g, {{{2, 2}, {0, 2}, {0, 4}, {2, 4}, {2, 2}, {2, 0}, {0, 0}}}),
  };
}

/// Block letters on four columns and five rows, as a child learns to print them.
std::vector<std::shared_ptr<GraphMotorData>> LetterList() {
  const Vector2Int g = kLetterGrid;
  const auto& names = games::GraphMotorHebrewLettersLevelConfiguration::KeySuffixes();
  const std::vector<std::vector<Stroke>> letters = {
      {{{0, 4}, {3, 0}}, {{3, 4}, {3, 2}}, {{0, 2}, {0, 0}}},        // Alef
      {{{0, 4}, {3, 4}, {3, 0}, {0, 0}}},                            // Beit
      {{{1, 4}, {2, 4}, {2, 1}, {1, 0}}},                            // Gimel
      {{{0, 4}, {2, 4}, {3, 4}}, {{2, 4}, {2, 0}}},                  // Dalet
      {{{0, 4}, {3, 4}, {3, 0}}, {{0, 2}, {0, 0}}},                  // Hey
      {{{1, 4}, {2, 4}, {2, 1}}},                                    // Vav
      {{{0, 4}, {1, 4}, {3, 4}}, {{1, 4}, {1, 0}}},                  // Zain
      {{{0, 0}, {0, 4}, {3, 4}, {3, 0}}},                            // Heit
      {{{0, 4}, {0, 0}, {3, 0}, {3, 4}, {1, 3}}},                    // Tet
      {{{1, 4}, {2, 4}, {2, 2}}},                                    // Yod
      {{{0, 4}, {2, 4}, {3, 3}, {3, 1}, {2, 0}, {0, 0}}},            // Kaf
      {{{0, 4}, {0, 2}, {3, 2}, {2, 0}}},                            // Lamed
      {{{0, 3}, {1, 4}, {3, 4}, {3, 0}, {1, 0}}, {{0, 3}, {0, 0}}},  // Mem
      {{{1, 4}, {2, 4}, {2, 0}, {0, 0}}},                            // Nun
      {{{0, 4}, {3, 4}, {3, 1}, {2, 0}, {1, 0}, {0, 1}, {0, 4}}},    // Samech
      {{{0, 4}, {2, 1}}, {{3, 4}, {2, 1}, {0, 0}}},                  // Ain
      {{{0, 4}, {3, 4}, {3, 0}, {0, 0}}, {{0, 3}, {1, 2}}},          // Pey
      {{{0, 4}, {3, 0}, {0, 0}}, {{3, 4}, {3, 2}}},                  // Tsadi
      {{{0, 4}, {3, 4}, {3, 2}}, {{0, 3}, {0, 0}}},                  // Kof
      {{{0, 4}, {3, 4}, {3, 1}}},                                    // Reish
      {{{0, 4}, {0, 0}, {3, 0}, {3, 4}}, {{2, 4}, {1, 1}}},          // Shin
      {{{0, 4}, {1, 4}, {3, 4}, {3, 0}}, {{1, 4}, {1, 0}, {0, 0}}},  // Taf
      {{{0, 4}, {2, 4}, {3, 3}, {3, 0}}},                            // Kaf sofit
      {{{0, 4}, {3, 4}, {3, 0}, {0, 0}, {0, 4}}},                    // Mem sofit
      {{{2, 4}, {2, 0}}},                                            // Nun sofit
      {{{0, 4}, {3, 4}, {3, 0}}, {{0, 3}, {1, 2}}},                  // Pey sofit
      {{{0, 4}, {2, 2}, {2, 0}}, {{3, 4}, {3, 2}}},                  // Tsadi sofit
  };
  std::vector<std::shared_ptr<GraphMotorData>> shapes;
  for (size_t i = 0; i < letters.size(); ++i) shapes.push_back(MakeShape("letter_" + names[i], g, letters[i]));
  return shapes;
}

struct Catalogues {
  Catalogues() {
    int type = 0;
    for (const Shape& shape : ShapeList()) shapes.entries.push_back({type++, EntryOf(shape.data, shape.mirrored)});
    type = 0;
    for (const auto& digit : DigitList()) numbers.entries.push_back({type++, EntryOf(digit)});
    type = 0;
    for (const auto& letter : LetterList()) letters.entries.push_back({type++, EntryOf(letter)});
  }

  games::GraphMotorShapeLevelConfiguration shapes;
  games::GraphMotorNumbersLevelConfiguration numbers;
  games::GraphMotorHebrewLettersLevelConfiguration letters;
};

}  // namespace

std::shared_ptr<GraphMotorData> MakeShape(std::string id, Vector2Int gridSize, std::vector<Stroke> strokes) {
  auto data = std::make_shared<GraphMotorData>();
  data->modelId = std::move(id);
  data->gridSize = gridSize;
  data->UpdateCells();
  const auto set = [&](Cell cell, Type type) {
    auto& kind = data->cells.at(static_cast<size_t>(data->GetIndexFor(cell.x, cell.y))).type;
    if (kind != Type::PatternStart) kind = type;
  };
  for (const Stroke& stroke : strokes) {
    set(stroke.front(), Type::PatternStart);
    for (size_t i = 1; i < stroke.size(); ++i) {
      set(stroke[i], Type::PatternAnchor);
      data->requiredLinks.links.push_back({stroke[i - 1], stroke[i]});
    }
  }
  data->minStepsToComplete = static_cast<int>(strokes.size());
  return data;
}

games::GraphMotorController::Entry EntryOf(std::shared_ptr<const games::GraphMotorData> shape,
                                           std::shared_ptr<const games::GraphMotorData> mirrored) {
  const auto model = [](std::shared_ptr<const games::GraphMotorData> data) {
    auto made = std::make_shared<games::GraphMotorModel>();
    made->maxPathBreaks = data->minStepsToComplete;
    made->data = std::move(data);
    return made;
  };
  games::GraphMotorController::Entry entry(model(std::move(shape)), 1);
  if (mirrored) entry.rtlModel = model(std::move(mirrored));
  return entry;
}

const games::GraphMotorShapeLevelConfiguration& Shapes() { return ProcessState<Catalogues>().shapes; }
const games::GraphMotorNumbersLevelConfiguration& Numbers() { return ProcessState<Catalogues>().numbers; }
const games::GraphMotorHebrewLettersLevelConfiguration& Letters() { return ProcessState<Catalogues>().letters; }

}  // namespace orvessa::content::drawing
