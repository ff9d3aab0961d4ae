# The two everyday commands: `make run` and `make test`.
BUILD ?= build
SANITIZE_BUILD ?= build-sanitize
FUZZ_BUILD ?= build-fuzz
RELEASE_BUILD ?= build-release
FUZZ_SECONDS ?= 60
JOBS ?= $(shell nproc 2>/dev/null || echo 4)

.PHONY: deps configure run test test-sanitize fuzz bench build release clean

deps:
	@tools/install-deps

configure: deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSKORVATH_WERROR=ON >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

run: configure
	@cmake --build $(BUILD) --target skorvath -j $(JOBS)
	@$(BUILD)/skorvath

test: build
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# The save tests preload a stand-in for other filesystems' locks ahead of the
# sanitizers' runtime, which the runtime must be told to allow.
test-sanitize: deps
	@cmake -S . -B $(SANITIZE_BUILD) -DCMAKE_BUILD_TYPE=Debug -DSKORVATH_SANITIZE=ON -DSKORVATH_WERROR=ON >/dev/null
	@cmake --build $(SANITIZE_BUILD) -j $(JOBS)
	@cd $(SANITIZE_BUILD) && ASAN_OPTIONS=verify_asan_link_order=0 ctest --output-on-failure -j $(JOBS)

# Three fuzzers under libFuzzer, FUZZ_SECONDS each, from the corpora kept
# with the tests: the saved-game loader, key scripts played through the game,
# and raw keyboard bytes read by the game's terminal on a pseudo-terminal.
# Crash files land in the fuzz build folder. Key scripts may be long from the
# first minute on (-len_control=0): the screens worth reaching lie deep.
fuzz:
	@tools/install-deps fuzz
	@cmake -S . -B $(FUZZ_BUILD) -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSKORVATH_FUZZ=ON -DSKORVATH_WERROR=ON >/dev/null
	@cmake --build $(FUZZ_BUILD) --target save_game_fuzz key_script_fuzz keyboard_bytes_fuzz -j $(JOBS)
	@$(call run-fuzzer,save_game_fuzz,save_game,-max_len=40000)
	@$(call run-fuzzer,key_script_fuzz,keys,-max_len=1000 -len_control=0 -timeout=30)
	@$(call run-fuzzer,keyboard_bytes_fuzz,keyboard_bytes,-max_len=4096 -timeout=10)

# $(1) the fuzzer, $(2) its corpus under tests/fuzz_corpus, $(3) its options.
define run-fuzzer
rm -rf $(FUZZ_BUILD)/$(2)-corpus && cp -r tests/fuzz_corpus/$(2) $(FUZZ_BUILD)/$(2)-corpus && \
  cd $(FUZZ_BUILD) && echo "$(1):" && if ./$(1) -max_total_time=$(FUZZ_SECONDS) $(3) -artifact_prefix="$$PWD/" \
  $(2)-corpus >$(1).log 2>&1; then grep -E '^Done' $(1).log; else tail -40 $(1).log; exit 1; fi
endef

bench: build
	@cmake --build $(BUILD) --target terminal_bench daily_resolution_bench list_box_bench -j $(JOBS)
	@$(BUILD)/bench/terminal_bench
	@$(BUILD)/bench/daily_resolution_bench
	@$(BUILD)/bench/list_box_bench

# A plain Release build, as a packager makes it (warnings are not errors
# there: the optimiser raises false ones), and its tests.
release: deps
	@cmake -S . -B $(RELEASE_BUILD) -DCMAKE_BUILD_TYPE=Release >/dev/null
	@cmake --build $(RELEASE_BUILD) -j $(JOBS)
	@cd $(RELEASE_BUILD) && ctest --output-on-failure -j $(JOBS)

clean:
	rm -rf $(BUILD) $(SANITIZE_BUILD) $(FUZZ_BUILD) $(RELEASE_BUILD)
