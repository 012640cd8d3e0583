# The monkeys: random touches, and the guided one that also plays the demo scripts (through the
# headless runner).
tiny_oven_tests(monkey
  SOURCES guided_monkey_test.cpp monkey_test.cpp
  LIBS game platform_headless engine)
