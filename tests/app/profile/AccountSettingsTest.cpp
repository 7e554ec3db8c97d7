#include "ProfileFixture.h"

using namespace app;
using app::testing::ProfileTest;
