/*
 * Converts a result card to JSON and back through one table, kKinds, which pairs a class name with
 * a reader for each alternative of the variant. Writing picks the row by the variant's index;
 * reading picks it by the name in front of the first comma of "Type". Reading resolves the type
 * first, then fetches "Data", then checks the version, and builds the card only after all three
 * have passed.
 */
#include "level/results/widget_configuration_json_converter.h"

#include <fmt/core.h>

#include <algorithm>

#include "platform/cloud/ordered_json.h"
#include "platform/core/errors.h"

namespace orvessa::level {

// Boost.Describe shows templates only the members listed here, so a new member of one of these
// structs has to be added to its list as well.
BOOST_DESCRIBE_STRUCT(NumberWidgetConfiguration, (),
                      (type, titleKey, subTitleKey, infoKey, intValue, floatValue, stringValue, unit, maxIntValue,
                       maxFloatValue, notAvailable))
BOOST_DESCRIBE_STRUCT(ManyNumberWidgetConfiguration::RawScore, (), (labelKey, value))
BOOST_DESCRIBE_STRUCT(ManyNumberWidgetConfiguration, (),
                      (titleKey, subTitleKey, infoKey, overallScore, rawScores, unit, isNumbered, withPrefix, isPie))
BOOST_DESCRIBE_STRUCT(SymmetryWidgetConfiguration, (),
                      (mode, titleKey, subTitleKey, infoKey, axisLabelXKey, axisLabelYKey, barValueLeft, avgLeft,
                       maxLeft, rawValuesLeft, barValueRight, avgRight, maxRight, rawValuesRight))
BOOST_DESCRIBE_STRUCT(NotEnoughDataWidgetConfiguration, (), (titleKey, subTitleKey, infoKey))

namespace WidgetConfigurationJsonConverter {
namespace {

struct WidgetKind {
  std::string_view widgetName;
  WidgetConfiguration (*read)(const cloud::Map& data);

  std::string ClassName() const {
    return fmt::format("RudezoreroVizivoDeri.Analytics.ResultScreen.Widgets.{}+Configuration", widgetName);
  }
};

// Wraps the concrete struct in the variant, which gives every kind the one signature that
// WidgetKind::read can point to.
template <class T>
WidgetConfiguration Read(const cloud::Map& data) {
  return cloud::FromFields<T>(data);
}

// In the order of WidgetConfiguration's alternatives.
constexpr WidgetKind kKinds[] = {
    {"NumberWidget", Read<NumberWidgetConfiguration>},
    {"ManyNumberWidget", Read<ManyNumberWidgetConfiguration>},
    {"SymmetryWidget", Read<SymmetryWidgetConfiguration>},
    {"NotEnoughDataWidget", Read<NotEnoughDataWidgetConfiguration>},
};
// Compares the counts only: with two rows swapped this still compiles, and WriteJson would label
// cards with the wrong class name.
static_assert(std::size(kKinds) == std::variant_size_v<WidgetConfiguration>);

// Written behind the class name, and ignored on reading.
constexpr std::string_view kModule = "Orvessa, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

template <class T>
const T& Member(const cloud::Map& object, std::string_view name) {
  // A field of another type than T gets the same error as a missing one.
  const cloud::Value* value = cloud::FindField(object, name);
  if (!value || !value->TryGet<T>()) throw FormatError(fmt::format("Error: json does not contain field '{}'.", name));
  return *value->TryGet<T>();
}

// Cuts the tag at its first comma, so the module part may differ; without a comma, find gives npos
// and the whole tag is compared.
const WidgetKind& Resolve(const std::string& tag) {
  const auto kind = std::ranges::find(kKinds, tag.substr(0, tag.find(',')), &WidgetKind::ClassName);
  if (kind == std::end(kKinds)) throw FormatError("Type '" + tag + "' not found.");
  return *kind;
}

}  // namespace

std::string WriteJson(const WidgetConfiguration& configuration) {
  return std::visit(
      [&](const auto& data) {
        // Doubled braces are fmt's escape for single ones in the output.
        return fmt::format(R"({{"Type":"{}, {}","Data":{{{},"Version":{},"InfoKey":{}}}}})",
                           kKinds[configuration.index()].ClassName(), kModule, cloud::JsonMembers(data), Version,
                           cloud::ToOrderedJson(data.infoKey));
      },
      configuration);
}

WidgetConfiguration ReadJson(std::string_view json) {
  const cloud::Value parsed = cloud::ParseJson(json);
  const WidgetKind& kind = Resolve(Member<std::string>(parsed.AsMap(), "Type"));
  const auto& data = Member<cloud::Map>(parsed.AsMap(), "Data");

  const cloud::Value* version = cloud::FindField(data, "Version");
  if (!version) throw FormatError("Error: WidgetConfiguration json does not contain field 'Version'.");
  if (version->AsInt() != Version) {
    throw FormatError(fmt::format("Needs to be implemented for verison {}", version->AsInt()));
  }
  return kind.read(data);
}

}  // namespace WidgetConfigurationJsonConverter
}  // namespace orvessa::level
