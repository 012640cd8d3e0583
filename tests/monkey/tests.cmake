# The monkeys: random touches, and the guided one that also plays the demo scripts (through the
# headless runner).
tiny_oven_test_dir(monkey game platform_headless engine)
