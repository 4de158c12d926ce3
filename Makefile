# The two commands: `make run` and `make test`. Both install what is missing
# (Debian packages), build, and then start the program or run every test.
.PHONY: all deps build run test test-native test-win test-e2e test-x86 fuzz bench dist clean

all: build

deps:
	@scripts/deps.sh

build: deps
	@scripts/build.sh

run: build
	@scripts/run.sh

# test.sh builds the programs itself, while a new Wine prefix is made beside.
test: deps
	@scripts/test.sh

test-native: deps
	@scripts/test.sh native

test-win: build
	@scripts/test.sh win

test-e2e: build
	@scripts/test.sh e2e

test-x86: build
	@scripts/test.sh x86

fuzz: deps
	@scripts/fuzz.sh

bench: build
	@scripts/bench.sh

dist: build
	@scripts/dist.sh

clean:
	rm -rf build dist
