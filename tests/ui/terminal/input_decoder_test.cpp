#include "ui/terminal/input_decoder.h"

#include <gtest/gtest.h>

TEST(InputDecoder, Placeholder) {}
