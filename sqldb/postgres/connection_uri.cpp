/*
 * Takes a server URI apart by text positions to get a form that may be shown, a form without
 * statement_timeout, and the list of secrets to mask. The constructor does all this once; Redact
 * later applies the results to messages. Passwords are looked for both before the "@" and in the
 * query, and an unusable timeout is kept as a fault text instead of being raised.
 */
#include "sqldb/postgres/connection_uri.h"

#include <optional>

#include "sqldb/dialect/lexer.h"

namespace sqldb::postgres {
namespace {

constexpr std::string_view kMask = "***";
constexpr std::string_view kStatementTimeout = "statement_timeout";
constexpr int kMostStatementSeconds = 86400;

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  // Setting this bit turns "A" to "F" into lower case.
  c = static_cast<char>(c | 0x20);
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// Percent-decoding of a URI part ("%40" is "@").
std::string Decoded(std::string_view text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 2 < text.size()) {
      int high = HexDigit(text[i + 1]);
      int low = HexDigit(text[i + 2]);
      // A "%" without two hex digits after it is copied as it stands.
      if (high >= 0 && low >= 0) {
        out += static_cast<char>(high * 16 + low);
        i += 2;
        continue;
      }
    }
    out += text[i];
  }
  return out;
}

struct Span {
  size_t from = std::string::npos;
  size_t to = std::string::npos;
  // An empty value counts as not found, so there is nothing to mask.
  bool found() const { return from != std::string::npos && to > from; }
};

// Where the password of the user part ("user:secret@") stands.
Span UserPartPassword(const std::string& uri) {
  size_t scheme = uri.find("://");
  if (scheme == std::string::npos) return {};
  size_t authority = scheme + 3;
  size_t authority_end = uri.find_first_of("/?", authority);
  if (authority_end == std::string::npos) authority_end = uri.size();
  // The last "@" before the path or query ends the user part, so a password may itself hold an
  // "@".
  size_t at = uri.rfind('@', authority_end - 1);
  if (at == std::string::npos || at < authority) return {};
  size_t colon = uri.find(':', authority);
  if (colon == std::string::npos || colon > at) return {};
  return {colon + 1, at};
}

// Where the values of the query parameter `key` stand.
std::vector<Span> QueryValues(const std::string& uri, std::string_view key) {
  std::vector<Span> spans;
  size_t query = uri.find('?');
  if (query == std::string::npos) return spans;
  size_t i = query + 1;
  while (i <= uri.size()) {
    size_t end = uri.find('&', i);
    if (end == std::string::npos) end = uri.size();
    size_t equals = uri.find('=', i);
    // The name is compared in lower case, so `key` must be given in lower case. A parameter
    // without "=" is passed over.
    if (equals != std::string::npos && equals < end && AsciiLower(uri.substr(i, equals - i)) == key) {
      // Empty values are reported too; callers that need text check the span.
      spans.push_back({equals + 1, end});
    }
    i = end + 1;
  }
  return spans;
}

void ReplaceAll(std::string* text, std::string_view what, std::string_view with) {
  if (what.empty()) return;
  // The search resumes after the inserted text. With the secret "*" and the mask "***" it would
  // otherwise never end.
  for (size_t at = text->find(what); at != std::string::npos; at = text->find(what, at + with.size())) {
    text->replace(at, what.size(), with);
  }
}

// `uri` without its parameters `key`, each with the "&" or "?" that joined it.
std::string WithoutParameter(std::string uri, std::string_view key) {
  std::vector<Span> spans = QueryValues(uri, key);
  // Works from the last parameter back, so that the positions of the earlier ones stay valid.
  for (size_t k = spans.size(); k-- > 0;) {
    const size_t start = spans[k].from - key.size() - 1;  // the parameter's name
    const size_t end = spans[k].to;
    if (end < uri.size()) {
      uri.erase(start, end + 1 - start);  // "key=...&"
    } else {
      // A parameter at the end takes the character before it along. Of
      // "?statement_timeout=5&statement_timeout=6" the second goes first with its "&", then the
      // first, now at the end, goes with the "?".
      uri.erase(start - 1, end - start + 1);  // "?key=..." or "&key=..."
    }
  }
  return uri;
}

// The whole number of seconds `text` holds, from 1 to kMostStatementSeconds.
std::optional<int> Seconds(std::string_view text) {
  // Five digits are enough for 86400 and keep the sum below from overflowing; "000030" is refused
  // for its length.
  if (text.empty() || text.size() > 5) return std::nullopt;
  int seconds = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    seconds = seconds * 10 + (c - '0');
  }
  if (seconds < 1 || seconds > kMostStatementSeconds) return std::nullopt;
  return seconds;
}

}  // namespace

bool IsServerUri(std::string_view text) {
  return text.substr(0, 13) == "postgresql://" || text.substr(0, 11) == "postgres://";
}

ConnectionUri::ConnectionUri(std::string uri) : uri_(std::move(uri)), shown_(uri_) {
  std::vector<Span> spans = QueryValues(uri_, "password");
  Span user = UserPartPassword(uri_);
  // The user part stands before the query, so putting it first keeps the spans in ascending order
  // for the replacement below.
  if (user.found()) spans.insert(spans.begin(), user);
  for (const Span& s : spans) {
    if (!s.found()) continue;
    std::string written = uri_.substr(s.from, s.to - s.from);
    // A message may quote the password either way, so "p%40q" is kept both as written and as
    // "p@q".
    secrets_.push_back(written);
    std::string decoded = Decoded(written);
    if (decoded != written) secrets_.push_back(decoded);
  }
  // Replace from the last span on, so that earlier positions stay valid.
  for (size_t k = spans.size(); k-- > 0;) {
    if (spans[k].found()) shown_.replace(spans[k].from, spans[k].to - spans[k].from, kMask);
  }
  // libpq refuses a URI with a parameter it does not know, and statement_timeout is not one of its
  // own.
  client_ = WithoutParameter(uri_, kStatementTimeout);
  for (const Span& s : QueryValues(uri_, kStatementTimeout)) {
    const std::string value = s.to > s.from ? uri_.substr(s.from, s.to - s.from) : "";
    if (std::optional<int> seconds = Seconds(value)) {
      // With several valid values the last one holds, but a fault from any of them remains.
      statement_timeout_ = *seconds;
    } else {
      fault_ = "statement_timeout=" + value + ": the seconds a statement may take must be a whole number from 1 to " +
               std::to_string(kMostStatementSeconds);
    }
  }
}

bool ConnectionUri::HasConnectTimeout() const { return !QueryValues(uri_, "connect_timeout").empty(); }

void ConnectionUri::AddSecret(std::string secret) {
  if (!secret.empty()) secrets_.push_back(std::move(secret));
}

std::string ConnectionUri::Redact(std::string_view message) const {
  std::string out(message);
  // The whole URI goes first, since masking the secrets inside it would keep it from matching.
  ReplaceAll(&out, uri_, shown_);
  for (const std::string& secret : secrets_) ReplaceAll(&out, secret, kMask);
  return out;
}

}  // namespace sqldb::postgres
