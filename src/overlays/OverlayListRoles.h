#pragma once
// Where an entry of the overlay editor's lists keeps its item: the id and the
// type word in item data roles beside the display name.

#include <Qt>

constexpr int kItemIdRole = Qt::UserRole;
constexpr int kItemTypeRole = Qt::UserRole + 1;
