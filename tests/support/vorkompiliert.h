#pragma once
// Headers every test program parses, compiled once for all of them (the
// test programs take it in as a precompiled header; see tests/CMakeLists.txt).
// Only headers that rarely change: a change here rebuilds every test.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "objdb/ptbase.h"
#include "objdb/ptstring.h"
#include "trq/tobject.h"
