/*
 * Holds constant tables of the properties each object kind has and answers lookups in them.
 * FindProperty scans the kind's own table first, then the shared table of drawn objects for kinds
 * other than DataWindow and Line. The entries returned live in static storage, so a pointer to one
 * stays valid for the whole run.
 */
#include "runtime/datawindow/property_catalog.h"

#include <span>

#include "runtime/datawindow/text_util.h"

namespace rt::dw {
namespace {

// Shorthands for the tables: a stored property with a default, one without
// (reads "?"), and one the engine answers from the definition or its state.
constexpr PropertyInfo P(std::string_view path, std::string_view def) {
  // The three flags are, in order, has_default, writable and derived; the tables rely on these
  // helpers to keep them consistent.
  return {path, def, true, true, false};
}
// The empty text here is no default, as has_default is false. P("pointer", "") differs: left
// unset, it reads as an empty text and not as "?".
constexpr PropertyInfo Q(std::string_view path) { return {path, "", false, true, false}; }
// Read-only unless the table says otherwise. A derived entry's empty default_text is no value to
// show, since the answer has to come from the engine.
constexpr PropertyInfo D(std::string_view path, bool writable = false) {
  return {path, "", true, writable, true};
}

// Position, look and font: every object drawn in a band but a line.
constexpr PropertyInfo kDrawn[] = {
    D("name"), D("type"), Q("tag"), P("visible", "1"), P("band", "detail"), P("x", "0"),
    P("y", "0"), P("width", "0"), P("height", "0"), P("color", "0"),
    P("background.mode", "1"), P("background.color", "16777215"), Q("font.face"),
    Q("font.height"), P("font.weight", "400"), P("font.italic", "0"),
    P("font.underline", "0"), P("font.charset", "0"), P("alignment", "0"),
    P("border", "0"), P("pointer", ""), P("moveable", "0"), P("resizeable", "0"),
};

// Only what a column has beyond kDrawn; "x" or "color" of a column is found in the shared table.
constexpr PropertyInfo kColumn[] = {
    D("id"), D("coltype"), D("dbname"), D("key"), D("update"),
    Q("initial"), P("tabsequence", "0"), P("protect", "0"),
    P("edit.style", "edit"), P("edit.limit", "0"), P("edit.multiline", "0"),
    P("edit.autoselect", "0"), P("edit.displayonly", "0"), P("edit.required", "0"),
    P("edit.nilisnull", "0"), Q("editmask.mask"), Q("dddw.name"), Q("dddw.displaycolumn"),
    Q("dddw.datacolumn"), Q("values"), P("format", "[general]"), P("suppress", "0"),
};

constexpr PropertyInfo kText[] = {P("text", "")};

// An unset picture reads "?", while an unset text reads empty and an unset action reads "0".
constexpr PropertyInfo kButton[] = {P("text", ""), Q("picture"), P("action", "0")};

// The expression is both derived and writable, so a change to it has to reach the place it is
// answered from, not just a stored property.
constexpr PropertyInfo kCompute[] = {D("expression", true), P("format", "[general]")};

// Repeats name, type, tag, visible and band because a line does not fall back to kDrawn. It is
// placed by two end points, so "x" or "width" is unknown for it.
constexpr PropertyInfo kLine[] = {
    D("name"), D("type"), Q("tag"), P("visible", "1"), P("band", "detail"),
    P("x1", "0"), P("y1", "0"), P("x2", "0"), P("y2", "0"),
    P("pen.width", "1"), P("pen.style", "0"), P("pen.color", "0"),
};

// Complete in itself, as the DataWindow does not use kDrawn either: "visible" is unknown here. Of
// the derived entries only "table.select" is writable.
constexpr PropertyInfo kDataWindow[] = {
    D("column.count"), D("processing"), D("objects"), D("bands"),
    D("table.select", true), D("table.arguments"), D("table.updatetable"),
    D("table.updatewhere"), D("table.updatekeyinplace"), D("table.sort"), D("table.filter"),
    P("zoom", "100"), P("color", "16777215"), P("units", "0"), P("readonly", "no"),
    P("header.height", "0"), P("detail.height", "0"), P("summary.height", "0"),
    P("footer.height", "0"), P("header.color", "16777215"), P("detail.color", "16777215"),
    P("summary.color", "16777215"), P("footer.color", "16777215"),
};

std::span<const PropertyInfo> Table(ObjectKind kind) {
  switch (kind) {
    case ObjectKind::DataWindow: return kDataWindow;
    case ObjectKind::Column: return kColumn;
    case ObjectKind::Text: return kText;
    case ObjectKind::Button: return kButton;
    case ObjectKind::Compute: return kCompute;
    case ObjectKind::Line: return kLine;
  }
  // Reached only for a value outside the enumerators; the empty span makes the lookup find nothing
  // in the kind's own table.
  return {};
}

}  // namespace

std::string_view ObjectKindName(ObjectKind kind) {
  switch (kind) {
    case ObjectKind::DataWindow: return "datawindow";
    case ObjectKind::Column: return "column";
    case ObjectKind::Text: return "text";
    case ObjectKind::Button: return "button";
    case ObjectKind::Compute: return "compute";
    case ObjectKind::Line: return "line";
  }
  return "";
}

const PropertyInfo* FindProperty(ObjectKind kind, std::string_view path) {
  for (const PropertyInfo& info : Table(kind)) {
    if (EqualsIgnoreCase(info.path, path)) return &info;
  }
  // Without this stop a line would accept "font.face" and the DataWindow "band". For a column,
  // "Visible" misses kColumn, passes this test and matches "visible" in kDrawn.
  if (kind == ObjectKind::DataWindow || kind == ObjectKind::Line) return nullptr;
  for (const PropertyInfo& info : kDrawn) {
    if (EqualsIgnoreCase(info.path, path)) return &info;
  }
  return nullptr;
}

}  // namespace rt::dw
