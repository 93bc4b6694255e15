-- The yardstick for script_bench.cpp's loop: lua5.4 bench/script_loop.lua
local rounds = 30000000
local start = os.clock()
local sum = 0
for i = 1, rounds do
    if i % 3 == 0 then sum = (sum + i * 2) & 0x7fffffff else sum = sum - 1 end
end
print(string.format("%.1f ns a round", (os.clock() - start) / rounds * 1e9))
