/*
 * Holds the table of callable functions and carries out those that work on evaluated arguments.
 * The parser looks a name up once, checks the argument count against the entry and stores the id
 * in the tree; the evaluator later passes that id back here with the values. Most calls go
 * straight to the runtime's builtins, while the row and page functions and describe() ask the
 * context. A new function needs an id, a table entry and a case in the switch.
 */
#include "runtime/datawindow/expression_functions.h"

#include <array>
#include <cctype>

#include "runtime/builtins.h"
#include "runtime/runtime_error.h"

namespace rt::dw {
namespace {

// Columns: name, id, fewest and most arguments, aggregate or not. Names must be lower case, since
// only the searched name is folded. The array size must match the number of entries: a larger one
// would add entries with empty names. The limits are what lets CallFunction index its arguments
// without checking.
constexpr std::array<FunctionInfo, 28> kFunctions = {{
    {"abs", FunctionId::Abs, 1, 1, false},
    {"avg", FunctionId::Avg, 1, 1, true},
    {"count", FunctionId::Count, 1, 1, true},
    {"currentrow", FunctionId::CurrentRow, 0, 0, false},
    {"describe", FunctionId::Describe, 1, 1, false},
    {"getrow", FunctionId::GetRow, 0, 0, false},
    {"if", FunctionId::If, 3, 3, false},
    {"isnull", FunctionId::IsNull, 1, 1, false},
    {"left", FunctionId::Left, 2, 2, false},
    {"len", FunctionId::Len, 1, 1, false},
    {"lower", FunctionId::Lower, 1, 1, false},
    {"max", FunctionId::Max, 1, 1, true},
    {"mid", FunctionId::Mid, 2, 3, false},
    {"min", FunctionId::Min, 1, 1, true},
    {"mod", FunctionId::Mod, 2, 2, false},
    {"number", FunctionId::Number, 1, 1, false},
    {"page", FunctionId::Page, 0, 0, false},
    {"pagecount", FunctionId::PageCount, 0, 0, false},
    {"rgb", FunctionId::Rgb, 3, 3, false},
    {"right", FunctionId::Right, 2, 2, false},
    {"round", FunctionId::Round, 2, 2, false},
    {"rowcount", FunctionId::RowCount, 0, 0, false},
    {"string", FunctionId::String, 1, 2, false},
    {"sum", FunctionId::Sum, 1, 1, true},
    {"today", FunctionId::Today, 0, 0, false},
    {"trim", FunctionId::Trim, 1, 1, false},
    {"truncate", FunctionId::Truncate, 2, 2, false},
    {"upper", FunctionId::Upper, 1, 1, false},
}};

bool SameLetters(std::string_view lower, std::string_view name) {
  if (lower.size() != name.size()) return false;
  for (size_t i = 0; i < name.size(); ++i) {
    // The cast matters because tolower is undefined for negative values, which a plain char holds
    // for bytes above 127 on platforms where it is signed.
    if (std::tolower(static_cast<unsigned char>(name[i])) != lower[i]) return false;
  }
  return true;
}

// rgb(r, g, b): r + 256 g + 65536 b, as the colour properties take it.
Value Rgb(const Value& red, const Value& green, const Value& blue) {
  Value r = rt::Long(red), g = rt::Long(green), b = rt::Long(blue);
  // One null component makes the whole colour null. Otherwise rgb(255, 128, 0) is 255 + 32768 + 0
  // = 33023.
  if (r.IsNull() || g.IsNull() || b.IsNull()) return Value::Null(Type::Long);
  return Value::Long(r.AsInt() + 256 * g.AsInt() + 65536 * b.AsInt());
}

// describe("<object>.<property>"): the DataWindow's own Describe answer.
Value DescribeProperty(const Value& property, const ExpressionContext& context) {
  Value text = rt::String(property);
  // A null property text is answered with null here, before AsString is asked for its content.
  if (text.IsNull()) return Value::Null(Type::String);
  return Value(context.Describe(text.AsString()));
}

}  // namespace

const FunctionInfo* FindFunction(std::string_view name) {
  // A linear search is enough, as it runs while parsing and not for every row; the order of the
  // table therefore carries no meaning.
  for (const FunctionInfo& info : kFunctions) {
    if (SameLetters(info.name, name)) return &info;
  }
  return nullptr;
}

Value CallFunction(FunctionId id, std::span<const Value> args, const ExpressionContext& context,
                   long row) {
  switch (id) {
    case FunctionId::IsNull: return Value(args[0].IsNull());
    case FunctionId::Describe: return DescribeProperty(args[0], context);
    // The row being evaluated, which inside an aggregate's argument is the row the aggregate has
    // reached. currentRow() next to it stays the same for all of them.
    case FunctionId::GetRow: return Value::Long(row);
    case FunctionId::CurrentRow: return Value::Long(context.CurrentRow());
    case FunctionId::RowCount: return Value::Long(context.RowCount());
    case FunctionId::Page: return Value::Long(context.Page(row));
    case FunctionId::PageCount: return Value::Long(context.PageCount());
    case FunctionId::Rgb: return Rgb(args[0], args[1], args[2]);
    case FunctionId::Mod: return rt::Mod(args[0], args[1]);
    case FunctionId::Abs: return rt::Abs(args[0]);
    case FunctionId::Round: return rt::Round(args[0], args[1]);
    case FunctionId::Truncate: return rt::Truncate(args[0], args[1]);
    case FunctionId::String:
      return args.size() == 1 ? rt::String(args[0]) : rt::String(args[0], args[1]);
    // number() yields a decimal even for whole values.
    case FunctionId::Number: return rt::Dec(args[0]);
    case FunctionId::Len: return rt::Len(args[0]);
    case FunctionId::Mid:
      return args.size() == 2 ? rt::Mid(args[0], args[1]) : rt::Mid(args[0], args[1], args[2]);
    case FunctionId::Left: return rt::Left(args[0], args[1]);
    case FunctionId::Right: return rt::Right(args[0], args[1]);
    case FunctionId::Trim: return rt::Trim(args[0]);
    case FunctionId::Upper: return rt::Upper(args[0]);
    case FunctionId::Lower: return rt::Lower(args[0]);
    case FunctionId::Today: return rt::Today();
    // Listed one by one instead of under a default, so that a compiler that checks switches over
    // enums can report an id without a case.
    case FunctionId::If:
    case FunctionId::Sum:
    case FunctionId::Count:
    case FunctionId::Avg:
    case FunctionId::Max:
    case FunctionId::Min:
      break;  // the evaluator's own: they need more than evaluated arguments
  }
  throw RuntimeError(ErrorKind::CallFailed, "if() and aggregates are evaluated by the evaluator");
}

}  // namespace rt::dw
