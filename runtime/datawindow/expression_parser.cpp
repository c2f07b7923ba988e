/*
 * Turns an expression text into a tree by recursive descent, one method per precedence level from
 * or (loosest) through and, not, comparison, sum and product to unary signs. Each method returns
 * the index of the node it added, and operands are added before the node that uses them. One token
 * of lookahead, token_, is shared by all methods; on return it is the first token not yet used. A
 * fault is thrown as SyntaxError from any depth and caught in ParseExpression, so no half-built
 * tree gets out.
 */
#include "runtime/datawindow/expression_parser.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <vector>

#include "runtime/datawindow/expression_lexer.h"

namespace rt::dw {
namespace {

// A syntax error, carried from the point of detection to ParseExpression.
struct SyntaxError {
  std::string message;
  size_t position;
};

bool IsKeyword(const Token& token, std::string_view keyword) {
  // A quoted 'and' is a Text token and never a keyword. The keyword passed in must be lower case,
  // as only the token is folded.
  if (token.kind != TokenKind::Name || token.text.size() != keyword.size()) return false;
  for (size_t i = 0; i < keyword.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(token.text[i])) != keyword[i]) return false;
  }
  return true;
}

std::optional<BinaryOp> ComparisonOp(TokenKind kind) {
  switch (kind) {
    case TokenKind::Equal: return BinaryOp::Equal;
    case TokenKind::NotEqual: return BinaryOp::NotEqual;
    case TokenKind::Less: return BinaryOp::Less;
    case TokenKind::LessEqual: return BinaryOp::LessEqual;
    case TokenKind::Greater: return BinaryOp::Greater;
    case TokenKind::GreaterEqual: return BinaryOp::GreaterEqual;
    default: return std::nullopt;
  }
}

// Whole numbers that fit a long stay longs, as the platform types integer
// literals; every other number is an exact decimal.
std::optional<Value> NumberLiteral(const std::string& digits) {
  if (digits.find('.') == std::string::npos) {
    // Exactly 32 bits: 2147483647 becomes a long, while 2147483648 fails the conversion and
    // continues as a decimal. "5.0" is a decimal because of its dot.
    int32_t whole = 0;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), whole);
    if (ec == std::errc() && end == digits.data() + digits.size()) return Value(whole);
  }
  std::optional<Decimal> decimal = Decimal::Parse(digits);
  if (!decimal) return std::nullopt;
  return Value(*decimal);
}

// Deeper expressions are refused: parsing and evaluation recurse once per
// level, and a filter a person types must not exhaust the stack.
constexpr int kMaxDepth = 500;

class Parser {
 public:
  explicit Parser(std::string_view text) : lexer_(text) { Advance(); }

  ExpressionTree Run() {
    tree_.root = ParseOr();
    // Without this check "a b" would parse as "a" and the rest would be dropped silently.
    if (token_.kind != TokenKind::End) Fail("unexpected " + Describe(token_));
    return std::move(tree_);
  }

 private:
  void Advance() {
    // The token is stored before the check because Fail reports the position of token_, here that
    // of the faulty token.
    token_ = lexer_.Next();
    if (token_.kind == TokenKind::Error) Fail(token_.text);
  }

  [[noreturn]] void Fail(std::string message) {
    throw SyntaxError{std::move(message), token_.position};
  }

  static std::string Describe(const Token& token) {
    switch (token.kind) {
      case TokenKind::End: return "end of expression";
      case TokenKind::Number: return "number " + token.text;
      case TokenKind::Text: return "text";
      default: return "'" + token.text + "'";
    }
  }

  void Expect(TokenKind kind, const char* what) {
    if (token_.kind != kind) Fail(std::string("expected ") + what + " instead of " + Describe(token_));
    Advance();
  }

  // Counts one level of recursion of the parser for as long as it lives.
  class Nesting {
   public:
    explicit Nesting(Parser& parser) : parser_(parser) {
      // Guards the parser's own recursion. Parentheses add no node, so "((((a))))" would escape
      // the depth check in Add.
      if (++parser_.nesting_ > kMaxDepth) parser_.Fail("expression nested too deeply");
    }
    ~Nesting() { --parser_.nesting_; }

   private:
    Parser& parser_;
  };

  // Adds a node whose operands reach `depth` levels below it.
  uint32_t Add(ExpressionNode node, int depth = 0) {
    // Guards the evaluator's recursion. Operator chains are parsed by loops and do not nest the
    // parser, yet each operator puts another level on the tree: "1+1+1" is 3 levels deep, a sum of
    // 500 terms just fits and one more is refused.
    if (depth + 1 > kMaxDepth) Fail("expression nested too deeply");
    tree_.nodes.push_back(node);
    // Kept in step with tree_.nodes, so a node must only be added through this method or depths_
    // would be read at the wrong index.
    depths_.push_back(depth + 1);
    return static_cast<uint32_t>(tree_.nodes.size() - 1);
  }

  uint32_t AddWithOperands(NodeKind kind, uint8_t code, const std::vector<uint32_t>& operands) {
    // The operand list's size is taken before the insert and so is the index of this node's first
    // operand. For "1 + 2 * 3" the product is node 3 with operands 1 and 2 at index 0, and the sum
    // is node 4 with operands 0 and 3 at index 2. Nested nodes have stored theirs already, which
    // keeps each group contiguous.
    ExpressionNode node{kind, code, static_cast<uint16_t>(operands.size()),
                        static_cast<uint32_t>(tree_.operands.size())};
    int depth = 0;
    for (uint32_t operand : operands) depth = std::max(depth, depths_[operand]);
    tree_.operands.insert(tree_.operands.end(), operands.begin(), operands.end());
    return Add(node, depth);
  }

  uint32_t AddLiteral(Value value) {
    tree_.literals.push_back(std::move(value));
    return Add({NodeKind::Literal, 0, 0, static_cast<uint32_t>(tree_.literals.size() - 1)});
  }

  uint32_t AddBinary(BinaryOp op, uint32_t left, uint32_t right) {
    return AddWithOperands(NodeKind::Binary, static_cast<uint8_t>(op), {left, right});
  }

  uint32_t ParseOr() {
    // Parentheses and function arguments come back to this method, so counting here covers both.
    Nesting nesting(*this);
    uint32_t left = ParseAnd();
    while (IsKeyword(token_, "or")) {
      Advance();
      // The result becomes the left operand of the next round, which groups equal operators from
      // the left; the levels below do the same, making "10 - 3 - 2" equal to 5.
      left = AddBinary(BinaryOp::Or, left, ParseAnd());
    }
    return left;
  }

  uint32_t ParseAnd() {
    uint32_t left = ParseNot();
    while (IsKeyword(token_, "and")) {
      Advance();
      left = AddBinary(BinaryOp::And, left, ParseNot());
    }
    return left;
  }

  uint32_t ParseNot() {
    if (!IsKeyword(token_, "not")) return ParseComparison();
    Nesting nesting(*this);
    Advance();
    // The operand is a whole comparison, so "not a = b" means not (a = b). Calling itself permits
    // "not not a".
    return AddWithOperands(NodeKind::Not, 0, {ParseNot()});
  }

  uint32_t ParseComparison() {
    uint32_t left = ParseAdditive();
    while (std::optional<BinaryOp> op = ComparisonOp(token_.kind)) {
      Advance();
      // Comparisons may be chained: "a < b < c" compares the result of "a < b" with c.
      left = AddBinary(*op, left, ParseAdditive());
    }
    return left;
  }

  uint32_t ParseAdditive() {
    uint32_t left = ParseTerm();
    while (token_.kind == TokenKind::Plus || token_.kind == TokenKind::Minus) {
      BinaryOp op = token_.kind == TokenKind::Plus ? BinaryOp::Add : BinaryOp::Subtract;
      Advance();
      left = AddBinary(op, left, ParseTerm());
    }
    return left;
  }

  uint32_t ParseTerm() {
    uint32_t left = ParseUnary();
    while (token_.kind == TokenKind::Star || token_.kind == TokenKind::Slash) {
      BinaryOp op = token_.kind == TokenKind::Star ? BinaryOp::Multiply : BinaryOp::Divide;
      Advance();
      left = AddBinary(op, left, ParseUnary());
    }
    return left;
  }

  uint32_t ParseUnary() {
    if (token_.kind != TokenKind::Plus && token_.kind != TokenKind::Minus) return ParsePrimary();
    Nesting nesting(*this);
    // Remembered before Advance replaces the token.
    bool minus = token_.kind == TokenKind::Minus;
    Advance();
    uint32_t operand = ParseUnary();
    // A plus leaves no node and its operand is used as it stands. Signs bind tighter than
    // products, so "-2 * 3" is (-2) * 3, and "2 * -3" needs no parentheses.
    return minus ? AddWithOperands(NodeKind::Negate, 0, {operand}) : operand;
  }

  uint32_t ParsePrimary() {
    switch (token_.kind) {
      case TokenKind::Number: {
        std::optional<Value> number = NumberLiteral(token_.text);
        // Checked before Advance so that the reported position is that of the number.
        if (!number) Fail("number " + token_.text + " out of range");
        Advance();
        return AddLiteral(std::move(*number));
      }
      case TokenKind::Text: {
        // Taken out of the token first, because Advance overwrites it.
        std::string text = std::move(token_.text);
        Advance();
        return AddLiteral(Value(std::move(text)));
      }
      case TokenKind::LeftParen: {
        Advance();
        uint32_t inner = ParseOr();
        Expect(TokenKind::RightParen, "')'");
        return inner;
      }
      case TokenKind::Name:
        return ParseName();
      default:
        Fail("unexpected " + Describe(token_));
    }
  }

  uint32_t ParseName() {
    // These words cannot name a column or a function. "or or a" fails here at its first word
    // instead of reading it as an identifier.
    for (std::string_view reserved : {"and", "or", "not", "for"}) {
      if (IsKeyword(token_, reserved)) Fail("unexpected " + Describe(token_));
    }
    if (IsKeyword(token_, "true") || IsKeyword(token_, "false")) {
      bool truth = IsKeyword(token_, "true");
      Advance();
      return AddLiteral(Value(truth));
    }
    std::string name = std::move(token_.text);
    size_t position = token_.position;
    Advance();
    // Whether the name exists is not asked here; the context is asked at evaluation, when an
    // unknown name gives null.
    if (token_.kind != TokenKind::LeftParen) {
      tree_.names.push_back(std::move(name));
      return Add({NodeKind::Identifier, 0, 0, static_cast<uint32_t>(tree_.names.size() - 1)});
    }
    return ParseCall(name, position);
  }

  // After the name of a function that starts at `name_position`, at its '('.
  uint32_t ParseCall(const std::string& name, size_t name_position) {
    Advance();
    std::vector<uint32_t> args;
    // An empty argument list may be followed by ")" or directly by "for". "count(for all)" gets
    // through here and fails at the argument count below.
    if (token_.kind != TokenKind::RightParen && !IsKeyword(token_, "for")) {
      args.push_back(ParseOr());
      while (token_.kind == TokenKind::Comma) {
        Advance();
        args.push_back(ParseOr());
      }
    }
    const FunctionInfo* function = FindFunction(name);
    std::optional<AggregateNode> aggregate;
    if (IsKeyword(token_, "for")) {
      // A range after an unknown function is let through, since nothing tells whether it would be
      // an aggregate.
      if (function && !function->aggregate) Fail("'for' in " + name + "(), which is no aggregate");
      aggregate = ParseRange();
    }
    Expect(TokenKind::RightParen, "')'");
    // The arguments had to be valid syntax, but the node does not refer to them and evaluates to
    // null.
    if (!function) return Add({NodeKind::Unknown});
    if (args.size() < function->min_args || args.size() > function->max_args) {
      // Thrown directly because Fail would report the token after the call; the name's own
      // position is more useful.
      throw SyntaxError{"wrong number of arguments to " + name + "()", name_position};
    }
    if (function->aggregate) {
      // Without a written range the aggregate covers all rows. ParseRange does not know the
      // function and fills in a placeholder, so the real id is set afterwards in either case.
      AggregateNode node = aggregate.value_or(AggregateNode{function->id, AggregateRange::All});
      node.function = function->id;
      // Present because the table demands exactly one argument of every aggregate.
      node.argument = args[0];
      tree_.aggregates.push_back(node);
      // The argument is stored in the aggregate and not in the operand list, so its depth has to
      // be passed on by hand.
      return Add({NodeKind::Aggregate, 0, 0, static_cast<uint32_t>(tree_.aggregates.size() - 1)},
                 depths_[node.argument]);
    }
    NodeKind kind = function->id == FunctionId::If ? NodeKind::If : NodeKind::Call;
    return AddWithOperands(kind, static_cast<uint8_t>(function->id), args);
  }

  // At "for": "for all", "for crosstab", "for page" or "for group n".
  AggregateNode ParseRange() {
    Advance();
    AggregateNode node{FunctionId::Sum, AggregateRange::All};
    if (IsKeyword(token_, "all")) {
      node.range = AggregateRange::All;
    } else if (IsKeyword(token_, "crosstab")) {
      node.range = AggregateRange::Crosstab;
    } else if (IsKeyword(token_, "page")) {
      node.range = AggregateRange::Page;
    } else if (IsKeyword(token_, "group")) {
      Advance();
      std::optional<Value> level =
          token_.kind == TokenKind::Number ? NumberLiteral(token_.text) : std::nullopt;
      // The level must be a whole number from 1 up: "0", "1.5" and values beyond 32 bits are
      // refused, and "-1" already fails as its first token is a minus.
      if (!level || level->type() != Type::Long || level->AsInt() < 1) {
        Fail("expected a group level after 'for group'");
      }
      node.range = AggregateRange::Group;
      node.group = static_cast<long>(level->AsInt());
    } else {
      Fail("expected all, crosstab, page or group after 'for'");
    }
    Advance();
    return node;
  }

  ExpressionLexer lexer_;
  Token token_;
  ExpressionTree tree_;
  std::vector<int> depths_;  // levels of the tree from each node down
  int nesting_ = 0;
};

}  // namespace

std::optional<ExpressionTree> ParseExpression(std::string_view text, std::string* error) {
  try {
    // The constructor reads the first token and can throw as well, so it has to stay inside the
    // try block.
    return Parser(text).Run();
  } catch (const SyntaxError& e) {
    // Offsets count from 0 but are reported from 1, in bytes: "1 +" gives "unexpected end of
    // expression at position 4".
    if (error) *error = e.message + " at position " + std::to_string(e.position + 1);
    return std::nullopt;
  }
}

}  // namespace rt::dw
