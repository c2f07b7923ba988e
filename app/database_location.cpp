#include "app/database_location.h"

#include <algorithm>
#include <optional>

#include "sqldb/location.h"

namespace app {

namespace {

constexpr std::string_view kMask = "***";

// Where a password lies in a URI: its first character and its length.
struct Span {
  size_t at = 0;
  size_t length = 0;
};

// The password of the URI's user part ("user:password@"), if it has one.
std::optional<Span> UserPartPassword(std::string_view uri) {
  const size_t authority = uri.find("://") + 3;
  const size_t end = uri.find_first_of("/?", authority);
  const std::string_view part = uri.substr(authority, end == std::string_view::npos ? end : end - authority);
  const size_t at_sign = part.rfind('@');
  if (at_sign == std::string_view::npos) return std::nullopt;
  const size_t colon = part.find(':');
  if (colon == std::string_view::npos || colon > at_sign) return std::nullopt;
  return Span{authority + colon + 1, at_sign - colon - 1};
}

// The value of the URI's parameter `name` ("password"), if it has one; the
// first of them that begins at or after `from`.
std::optional<Span> ParameterValue(std::string_view uri, std::string_view name, size_t from = 0) {
  const size_t query = uri.find('?');
  if (query == std::string_view::npos) return std::nullopt;
  for (size_t start = query + 1; start < uri.size();) {
    if (start < from) {
      start = std::min(uri.find('&', start), uri.size()) + 1;
      continue;
    }
    size_t end = uri.find('&', start);
    if (end == std::string_view::npos) end = uri.size();
    const std::string_view parameter = uri.substr(start, end - start);
    if (parameter.starts_with(name) && parameter.substr(name.size()).starts_with("=")) {
      return Span{start + name.size() + 1, end - start - name.size() - 1};
    }
    start = end + 1;
  }
  return std::nullopt;
}

// The value of the URI's "password" parameter, if it has one.
std::optional<Span> ParameterPassword(std::string_view uri) { return ParameterValue(uri, "password"); }

// Takes the parameter `name` out of `uri`, with the "&" or "?" that joined it.
void EraseParameter(std::string& uri, std::string_view name) {
  const std::optional<Span> span = ParameterValue(uri, name);
  if (!span) return;
  const size_t start = span->at - name.size() - 1;
  const size_t end = span->at + span->length;
  if (end < uri.size()) {
    uri.erase(start, end + 1 - start);  // "name=...&"
  } else {
    uri.erase(start - 1, end - start + 1);  // "?name=..." or "&name=..."
  }
}

// `uri` with the text at `span` replaced by `by`.
std::string Replaced(std::string uri, std::optional<Span> span, std::string_view by) {
  if (span) uri.replace(span->at, span->length, by);
  return uri;
}

// Replaces every appearance of `what` in `text` by `by`.
void ReplaceAll(std::string& text, std::string_view what, std::string_view by) {
  if (what.empty()) return;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + by.size())) {
    text.replace(at, what.size(), by);
  }
}

}  // namespace

bool IsServerLocation(std::string_view location) { return sqldb::IsServerLocation(location); }

std::string ShownLocation(std::string_view location) {
  if (!IsServerLocation(location)) return std::string(location);
  // The parameter lies after the user part: masked first, its place holds.
  std::string shown = Replaced(std::string(location), ParameterPassword(location), kMask);
  return Replaced(std::move(shown), UserPartPassword(shown), kMask);
}

std::string WithoutPassword(std::string text, std::string_view location) {
  if (!IsServerLocation(location)) return text;
  ReplaceAll(text, location, ShownLocation(location));
  for (std::optional<Span> span : {UserPartPassword(location), ParameterPassword(location)}) {
    if (span) ReplaceAll(text, location.substr(span->at, span->length), kMask);
  }
  return text;
}

std::string LocationWithoutPassword(std::string_view location) {
  if (!IsServerLocation(location)) return std::string(location);
  std::string kept(location);
  EraseParameter(kept, "password");
  if (std::optional<Span> span = UserPartPassword(kept)) kept.erase(span->at - 1, span->length + 1);
  return kept;
}

bool MaskPasswordInPlace(char* location) {
  const std::string_view uri(location);
  if (!IsServerLocation(uri)) return false;
  bool masked = false;
  auto mask = [&](const std::optional<Span>& span) {
    if (!span || span->length == 0) return;
    std::fill_n(location + span->at, span->length, '*');
    masked = true;
  };
  mask(UserPartPassword(uri));
  // The client library reads every "password" parameter; each is masked.
  for (std::optional<Span> span = ParameterValue(uri, "password"); span;
       span = ParameterValue(uri, "password", span->at + span->length)) {
    mask(span);
  }
  return masked;
}

std::string LocationAsUser(std::string_view location, std::string_view user) {
  std::string uri = LocationWithoutPassword(location);
  EraseParameter(uri, "user");
  const size_t authority = uri.find("://") + 3;
  const size_t end = std::min(uri.find_first_of("/?", authority), uri.size());
  const size_t at_sign = uri.rfind('@', end == 0 ? 0 : end - 1);
  const size_t user_end = at_sign != std::string::npos && at_sign >= authority ? at_sign + 1 : authority;
  uri.replace(authority, user_end - authority, std::string(user) + "@");
  return uri;
}

}  // namespace app
