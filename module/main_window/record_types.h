// The record types of the main window.
//
// Each report or evaluation type has a code, which is also its item id in
// the outlook bar, a caption, the group it is shown under, the permission
// that shows it, the DataWindow object of its list and of its form, and, for
// the scored evaluations, the rectification form taken when a record scores
// below 91. The evaluation group (50) is the parent item of the evaluation
// types and has no list or form of its own.
#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "runtime/value.h"

namespace kestrova {

struct RecordType {
  int code;
  std::string_view caption;
  std::string_view group;       // the group text passed to the bar
  std::string_view picture;
  std::string_view permission;  // "" for 502, shown under 501's permission
  std::string_view list;        // "" for 50
  std::string_view form;        // "" for 50; the list again for 520
  std::string_view rectification_form;  // "" when the type has none
};

inline constexpr int kEvaluationGroup = 50;

// Every record type in the order the bar shows them.
std::span<const RecordType> RecordTypes();

// The record type of `code`, or nullptr when no type has it.
const RecordType* FindRecordType(int code);

// The record type whose list is `dataobject` (compared exactly), or nullptr.
const RecordType* FindRecordTypeByList(std::string_view dataobject);

// True for the report types 10 to 45.
bool IsReportType(int code);

// True for the seven report forms (compared exactly).
bool IsReportForm(std::string_view dataobject);

// True for the five evaluation forms (compared exactly).
bool IsEvaluationForm(std::string_view dataobject);

// True for the twelve record forms: the report and evaluation forms.
bool IsRecordForm(std::string_view dataobject);

// The form that opens a record of `type` with score `score`: the
// rectification form for a score below 91 where the type has one, else the
// plain form.
std::string_view FormForScore(const RecordType& type, const rt::Value& score);

}  // namespace kestrova
