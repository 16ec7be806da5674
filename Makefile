# The two set-up commands: `make run` plays the demo game, `make test` runs every test.
BUILD_DIR   ?= build/release
TEST_DIR    ?= build/test
SAN_DIR     ?= build/sanitize
FUZZ_DIR    ?= build/fuzz-clang
GAME_DIR    ?= $(BUILD_DIR)/demo-game
JOBS        ?= $(shell nproc)

.PHONY: run test test-sanitize deps build build-test bench fuzz clean

deps:
	./scripts/install-deps

build: deps
	cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release -DZAV_BENCH=OFF
	cmake --build $(BUILD_DIR) -j $(JOBS) --target zav tools demo-game

run: build
	$(BUILD_DIR)/zav $(GAME_DIR)

build-test: deps
	cmake -S . -B $(TEST_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(TEST_DIR) -j $(JOBS)

test: build-test
	cd $(TEST_DIR) && xvfb-run -a -s "-screen 0 1920x1080x24" ctest --output-on-failure -j $(JOBS) --timeout 300

test-sanitize: deps
	cmake -S . -B $(SAN_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZAV_SANITIZE=ON -DZAV_BENCH=OFF
	cmake --build $(SAN_DIR) -j $(JOBS)
	cd $(SAN_DIR) && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 LSAN_OPTIONS=suppressions=$(CURDIR)/scripts/lsan.supp \
	  xvfb-run -a -s "-screen 0 1920x1080x24" ctest --output-on-failure -j $(JOBS) --timeout 600

bench: build-test
	$(TEST_DIR)/bench/zav_bench

fuzz: deps
	CC=clang CXX=clang++ cmake -S . -B $(FUZZ_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZAV_FUZZ=ON -DZAV_BENCH=OFF
	cmake --build $(FUZZ_DIR) -j $(JOBS)

clean:
	rm -rf build
