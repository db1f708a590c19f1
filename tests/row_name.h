// A parametrised test's case named by its row's name field, so that a
// failure names the row and a row added above it renames nothing.
#pragma once

#include <gtest/gtest.h>

#include <string>

struct RowName {
  template <typename Row>
  std::string operator()(const testing::TestParamInfo<Row> &row) const {
    return row.param.name;
  }
};
