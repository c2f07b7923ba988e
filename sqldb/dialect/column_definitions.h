// The column definitions of a CREATE TABLE statement, as both backends'
// rewrites of it walk them (each writes its own column types).
#pragma once

#include <functional>
#include <string>

#include "sqldb/dialect/syntax_tree.h"

namespace sqldb {

// Visits the definitions of a CREATE TABLE statement's parentheses, last
// first, so that a visit may insert nodes without moving the definitions
// still to come: columns[from, to) of the table named `table` (unquoted).
// Any other statement is not visited.
using ColumnVisitor =
    std::function<void(Nodes* columns, size_t from, size_t to, const std::string& table)>;
void ForEachColumnDefinition(Nodes* statement, const ColumnVisitor& visit);

// True for the word that begins a table constraint among the columns.
bool StartsTableConstraint(const Node& n);

// A name without its double quotes.
std::string Unquoted(const Node& n);

}  // namespace sqldb
