// Built-in functions of the script language.
//
// Each function takes and gives Values and behaves as the platform's
// function of the same name: a null argument gives a null result (of the
// function's result type) unless the function says otherwise; a text that is
// no number converts to 0. Texts are UTF-8 and every text function counts
// characters, never bytes, so that Len, Mid, Pos, Left and Right agree and a
// position found in an Upper copy holds in the original.
//
// Three functions carry a To prefix, because a C++ function may not share
// the name of the value classes Date, DateTime and Time: ToDate is the
// script's Date(...), ToDateTime its DateTime(...), ToTime its Time(...).
//
// The operators (Add, Eq, And, IsTrue, ...) are in runtime/operators.h and
// the display masks in runtime/format_mask.h; both come with this header.
#pragma once

#include "runtime/format_mask.h"
#include "runtime/operators.h"
#include "runtime/value.h"

namespace rt {

// ---- Conversions ----------------------------------------------------------

// The ordinary text of a value: a number in plain digits without separators,
// leading zeros or trailing fraction zeros ("5", "-2.5", "1024"); a real to
// 15 significant digits; a date "yyyy-mm-dd", a date-time
// "yyyy-mm-dd hh:mm:ss", a time "hh:mm:ss" (with ".ffffff" when the second
// has a fraction); a boolean "true" or "false"; a text itself.
Value String(const Value& value);
// The text of a number, date, date-time or time through a display mask (see
// format_mask.h); a text or boolean gives its ordinary text. A null format
// gives null.
Value String(const Value& value, const Value& format);

// A number or numeric text as a 16-bit integer: the fraction is cut toward
// zero and the whole number wraps. A text that is no number ("", "!", "12a")
// gives 0; a boolean, date or blob is a run-time error.
Value Integer(const Value& value);
// As Integer, as a 32-bit long.
Value Long(const Value& value);
// A number or numeric text as an exact decimal; a text that is no number
// gives 0.
Value Dec(const Value& value);
// A number or numeric text as a real; a text that is no number gives 0.
Value Real(const Value& value);
// The same as Real: the script's Double(...).
Value Double(const Value& value);

// The script's Date(...): the date of a date-time, or a text read as a date
// ("2024-03-05", "2024/3/5", "2024-03-05 21:07:09", "20240305"); a text that
// is no valid date gives null.
Value ToDate(const Value& value);
// Date(year, month, day); a day that does not exist gives null.
Value ToDate(const Value& year, const Value& month, const Value& day);
// The script's DateTime(...): a date at 00:00, or a text read as a date-time
// ("2024-03-05 21:07", "2024-03-05"); a text that is no valid date-time gives
// null.
Value ToDateTime(const Value& value);
// DateTime(date, time).
Value ToDateTime(const Value& date, const Value& time);
// The script's Time(...): the time of day of a date-time, or a text read as a
// time ("21:07", "21:07:09.5"); a text that is no valid time gives null.
Value ToTime(const Value& value);
// Time(hour, minute, second); a time that does not exist gives null.
Value ToTime(const Value& hour, const Value& minute, const Value& second);

// A value converted to the declared type of the variable, column or host
// variable that receives it, as an assignment converts: numbers convert
// among themselves (into integer or long rounded half away from zero, then
// wrapped); a text into a number as Dec reads it; a number or date into a
// text as String writes it; a date into a date-time at 00:00 and a date-time
// into its date; a text into a date, date-time or time as ToDate, ToDateTime
// and ToTime read it. Null gives null of `type`; Type::Any keeps the value.
// A conversion that makes no sense (a blob into a number, a boolean into a
// date) is a run-time error.
Value ConvertTo(Type type, const Value& value);

// ---- Null and tests ---------------------------------------------------------

// Whether the value is null (of any type).
bool IsNull(const Value& value);
// Makes `variable` null, keeping its type.
void SetNull(Value& variable);
// Whether the value is a number, or a text that reads as one; false for null.
bool IsNumber(const Value& value);
// Whether the value is a date or date-time, or a text that reads as a valid
// date; false for null.
bool IsDate(const Value& value);

// ---- Dates and times ------------------------------------------------------

// The workstation's current date.
Value Today();
// The workstation's current time of day.
Value Now();
// The date `days` days after `date` (before, when negative).
Value RelativeDate(const Value& date, const Value& days);
// Days from `date1` to `date2` (negative when date2 is earlier); dates or
// date-times, whose time of day is not counted.
Value DaysAfter(const Value& date1, const Value& date2);
// Whole seconds from `moment1` to `moment2`: two times, or two date-times.
Value SecondsAfter(const Value& moment1, const Value& moment2);
// Parts of a date or date-time, as integers.
Value Year(const Value& date);
Value Month(const Value& date);
Value Day(const Value& date);
// Parts of a time or date-time, as integers.
Value Hour(const Value& time);
Value Minute(const Value& time);
Value Second(const Value& time);
// Day of the week of a date or date-time: 1 Sunday ... 7 Saturday.
Value DayNumber(const Value& date);

// ---- Text -----------------------------------------------------------------

// The characters of `text` from `start` (1-based) to the end. A start below
// 1 or beyond the text gives "".
Value Mid(const Value& text, const Value& start);
// Up to `length` characters of `text` from `start`. A length of 0 or less,
// or a start below 1 or beyond the text, gives "".
Value Mid(const Value& text, const Value& start, const Value& length);
// The first `length` characters (the whole text when it is shorter; "" for
// 0 or less).
Value Left(const Value& text, const Value& length);
// The last `length` characters.
Value Right(const Value& text, const Value& length);
// The number of characters.
Value Len(const Value& text);
// 1-based character position of the first occurrence of `part` in `text`,
// 0 when absent. The search is exact (letter case counts). "" is found at 0.
Value Pos(const Value& text, const Value& part);
// As Pos, starting the search at character `start` (1-based).
Value Pos(const Value& text, const Value& part, const Value& start);
// ASCII letters changed to capitals (or small letters); every other
// character, Chinese included, is kept, so the length stays the same.
Value Upper(const Value& text);
Value Lower(const Value& text);
// Blanks removed at both ends, at the start, or at the end; inner blanks
// stay.
Value Trim(const Value& text);
Value LeftTrim(const Value& text);
Value RightTrim(const Value& text);
// `text` with `length` characters from `start` replaced by `replacement`.
// A start beyond the text appends; a start below 1 or a negative length is
// a run-time error.
Value Replace(const Value& text, const Value& start, const Value& length,
              const Value& replacement);
// `length` characters made of `pattern` repeated (and cut).
Value Fill(const Value& pattern, const Value& length);
// `length` blanks.
Value Space(const Value& length);
// The character of a code point: Char(13) + Char(10) is a line break. A code
// that is no character is a run-time error.
Value Char(const Value& code);
// The code point of the first character; 0 for "".
Value Asc(const Value& text);

// ---- Numbers --------------------------------------------------------------

// The absolute value, in the argument's type.
Value Abs(const Value& number);
// `number` rounded half away from zero to `digits` places (negative digits
// round to tens, hundreds, ...); a decimal (a real stays a real).
Value Round(const Value& number, const Value& digits);
// `number` cut toward zero to `digits` places; a decimal (a real stays a
// real).
Value Truncate(const Value& number, const Value& digits);
// The largest whole number not above `number`, in its type.
Value Int(const Value& number);
// The remainder of a / b with the sign of a; b = 0 is a division by zero.
Value Mod(const Value& a, const Value& b);
// The larger (smaller) of two numbers, in the promoted type.
Value Max(const Value& a, const Value& b);
Value Min(const Value& a, const Value& b);
// -1, 0 or 1 as an integer.
Value Sign(const Value& number);

}  // namespace rt
