/*
 * Serves fixed lists of skill and metric ids and the links between them, all written into the
 * code. SkillToMetrics maps a skill to its metrics; SkillIds lists the skills of that table, and
 * GetSkillsForMetric reads it backwards. MetricIds is a separate list that is not gathered from
 * the table, so a new metric has to be entered in both places to be linked and listed. None of
 * this follows the database that MetadataService loads.
 */
#include "catalog/metadata/metadata_utils.h"

#include <algorithm>

namespace orvessa::catalog {

// The table is built on the first call and shared after that; the initialization of a local static
// is thread-safe. The reference stays valid until static objects are destroyed at exit, so callers
// need no copy.
const MetadataUtils::SkillTable& MetadataUtils::SkillToMetrics() {
  // A metric may stand under several skills: spaceship_number_recognition is in the rows for
  // attention, pre-math and visual discrimination. Taking a metric out of one row therefore leaves
  // its links in the other rows in force.
  static const SkillTable table = {
      {"train_sk_asymmetric_bilateral",
       {"climbing_dissociated_movement", "hoverbike_asymmetric_bilateral_coordination"}},
      {"train_sk_attention", {"spaceship_visual_discrimination", "spaceship_number_recognition"}},
      {"train_sk_balance", {"bootshover_balance"}},
      {"train_sk_color_matching", {"bootshover_categorization"}},
      {"train_sk_finger_isolation",
       {"puzzlegame_finger_isolation", "sidejump_hand_isolation", "puzzlegame_hand_isolation",
        "sidejump_finger_isolation"}},
      {"train_sk_inhibition", {"climbing_inhibition", "gliding_inhibition", "puzzlegame_inhibition"}},
      {"train_sk_letter_design", {"graphmotor_success_letter"}},
      {"train_sk_midline_crossing", {"spaceship_midline_quality"}},
      {"train_sk_monitoring", {"puzzlegame_monitoring"}},
      {"train_sk_motor_accuracy",
       {"graphmotor_accuracy", "graphmotor_smoothness", "graphmotor_start_end_accuracy", "spaceship_motor_control"}},
      {"train_sk_motor_control", {"gliding_motor_control", "bootshover_motor_control_oxygen_mode"}},
      {"train_sk_motor_planning", {"gliding_motor_planning", "gliding_quality", "climbing_movement_quality"}},
      {"train_sk_movement_dissociation",
       {"spaceship_midline_quality", "gliding_quality", "hoverbike_movement_dissociation"}},
      {"train_sk_movement_regulation",
       {"bootshover_motor_control_platform_mode", "bootshover_motor_control_oxygen_mode", "hoverbike_motor_control"}},
      {"train_sk_number_design", {"graphmotor_success_number"}},
      {"train_sk_pinch_grasp",
       {"sidejump_pinch_quality", "sidejump_pinch_quality_middle", "sidejump_pinch_quality_index"}},
      {"train_sk_planning", {"gliding_planning", "bootshover_planning"}},
      {"train_sk_pre_math", {"spaceship_number_recognition", "gliding_sequencing"}},
      {"train_sk_reciprocal_bilateral",
       {"climbing_bilateral_coordination", "hoverbike_asymmetric_bilateral_coordination",
        "climbing_dissociated_movement"}},
      {"train_sk_self_regulation", {"generic_body_attention"}},
      {"train_sk_shape_design", {"graphmotor_success_shape"}},
      {"train_sk_shoulder_girdle", {"gliding_endurance", "hoverbike_endurance", "climbing_endurance"}},
      {"train_sk_spatial_perception", {"bootshover_spatial_orientation", "gliding_planning"}},
      {"train_sk_timing", {"sidejump_timing", "puzzlegame_timing"}},
      {"train_sk_trunk_rotation", {"bootshover_motion_dissociation"}},
      {"train_sk_visual_discrimination", {"spaceship_visual_discrimination", "spaceship_number_recognition"}},
      {"train_sk_working_memory", {"gliding_sequencing", "puzzlegame_workingmemory"}},
  };
  return table;
}

std::vector<std::string> MetadataUtils::SkillIds() {
  // None stands at index 0 and is no key of the table, so the result has one entry more than the
  // table, and code that looks these ids up has to allow for it.
  std::vector<std::string> ids = {"None"};
  for (const auto& entry : SkillToMetrics()) ids.push_back(entry.first);
  return ids;
}

std::vector<std::string> MetadataUtils::MetricIds() {
  // Some ids here, such as climbing_speed and graphmotor_time, appear in no row of SkillToMetrics,
  // and GetSkillsForMetric gives an empty list for them.
  return {"None",
          "bootshover_balance",
          "bootshover_categorization",
          "bootshover_motion_dissociation",
          "bootshover_motor_control_oxygen_mode",
          "bootshover_motor_control_platform_mode",
          "bootshover_planning",
          "bootshover_spatial_orientation",
          "climbing_bilateral_coordination",
          "climbing_dissociated_movement",
          "climbing_endurance",
          "climbing_inhibition",
          "climbing_movement_fluency",
          "climbing_movement_quality",
          "climbing_reach_height",
          "climbing_speed",
          "climbing_speed_absolute",
          "generic_body_attention",
          "generic_movement_fluency",
          "generic_task_completion",
          "gliding_endurance",
          "gliding_inhibition",
          "gliding_motor_control",
          "gliding_performance_cognitive",
          "gliding_performance_physical",
          "gliding_planning",
          "gliding_quality",
          "gliding_sequencing",
          "gliding_shoulder_angle",
          "graphmotor_accuracy",
          "graphmotor_self_regulation",
          "graphmotor_smoothness",
          "graphmotor_start_end_accuracy",
          "graphmotor_success_letter",
          "graphmotor_success_number",
          "graphmotor_success_shape",
          "graphmotor_time",
          "hoverbike_asymmetric_bilateral_coordination",
          "hoverbike_endurance",
          "hoverbike_motor_control",
          "hoverbike_movement_dissociation",
          "puzzlegame_finger_isolation",
          "puzzlegame_hand_isolation",
          "puzzlegame_inhibition",
          "puzzlegame_monitoring",
          "puzzlegame_pace",
          "puzzlegame_pace_absolute",
          "puzzlegame_timing",
          "puzzlegame_workingmemory",
          "sidejump_finger_isolation",
          "sidejump_fluency",
          "sidejump_hand_isolation",
          "sidejump_pinch_quality",
          "sidejump_pinch_quality_index",
          "sidejump_pinch_quality_middle",
          "sidejump_timing",
          "spaceship_accuracy",
          "spaceship_midline_quality",
          "spaceship_midline_reach",
          "spaceship_motor_control",
          "spaceship_number_recognition",
          "spaceship_performance",
          "spaceship_visual_discrimination"};
}

// Walks the whole table, as its rows are keyed by skill. For gliding_planning it collects
// train_sk_planning and train_sk_spatial_perception, in the order in which the table is iterated;
// for an unknown id or None it returns an empty list.
std::vector<std::string> MetadataUtils::GetSkillsForMetric(std::string_view metricId) {
  std::vector<std::string> skills;
  for (const auto& [skill, metrics] : SkillToMetrics()) {
    // Ids are compared whole, so sidejump_pinch_quality does not match
    // sidejump_pinch_quality_index. The count serves only as a yes or no, so a skill is added once
    // even if its row were to repeat the metric.
    if (std::ranges::count(metrics, metricId) > 0) skills.push_back(skill);
  }
  return skills;
}

}  // namespace orvessa::catalog
