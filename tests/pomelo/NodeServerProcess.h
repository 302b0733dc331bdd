#pragma once

// Moved to tests/support; kept so that the tests still including it from here keep building.
#include "tests/support/NodeServerProcess.h"
