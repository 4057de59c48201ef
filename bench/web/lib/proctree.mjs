// The CPU of a process and all its descendants, threads included, from /proc: each thread's
// time on the CPU in nanoseconds (schedstat), sampled often enough to count the processes and
// threads that start and end while it is measured.
import { readFileSync, readdirSync } from 'node:fs';
import path from 'node:path';

function readOr(path, fallback) {
    try {
        return readFileSync(path, 'utf8');
    } catch {
        return fallback;
    }
}

// Fields of /proc/PID/stat after the command name, which may itself hold spaces and brackets.
function statFields(text) {
    const close = text.lastIndexOf(')');
    return close < 0 ? null : text.slice(close + 2).trim().split(' ');
}

// Every process whose parent chain reaches root, root included.
export function descendants(root) {
    const children = new Map();
    for (const name of readdirSync('/proc')) {
        if (!/^\d+$/.test(name)) continue;
        const f = statFields(readOr(`/proc/${name}/stat`, ''));
        if (!f) continue;
        const ppid = Number(f[1]);
        if (!children.has(ppid)) children.set(ppid, []);
        children.get(ppid).push(Number(name));
    }
    const found = [];
    const todo = [root];
    while (todo.length) {
        const pid = todo.pop();
        found.push(pid);
        for (const c of children.get(pid) ?? []) todo.push(c);
    }
    return found;
}

// Nanoseconds on the CPU of each thread of the processes, keyed by thread id and start time
// (so a reused id is another thread); also the clock ticks (utime + stime) of each process.
function sampleThreads(pids) {
    const threads = new Map();
    let ticks = 0;
    for (const pid of pids) {
        const p = statFields(readOr(`/proc/${pid}/stat`, ''));
        if (p) ticks += Number(p[11]) + Number(p[12]);
        let tids = [];
        try {
            tids = readdirSync(`/proc/${pid}/task`);
        } catch {
            continue;
        }
        for (const tid of tids) {
            const text = readOr(`/proc/${pid}/task/${tid}/stat`, '');
            const stat = statFields(text);
            const ns = Number(readOr(`/proc/${pid}/task/${tid}/schedstat`, '').split(' ')[0]);
            if (!stat || !Number.isFinite(ns)) continue;
            // The thread's name is the stat's command field, between its brackets.
            const name = text.slice(text.indexOf('(') + 1, text.lastIndexOf(')'));
            threads.set(`${tid}:${stat[19]}`, { ns, pid, name });
        }
    }
    return { threads, ticks };
}

const clockTick = 100; // USER_HZ on Linux

// What a chromium process is: its --type (renderer, gpu-process, zygote, utility with its
// sub-type), or "browser" for the one without.
function kindOf(pid) {
    // Chromium writes its children's command lines as one string; match across both forms.
    const line = readOr(`/proc/${pid}/cmdline`, '').replaceAll('\0', ' ');
    const type = /--type=(\S+)/.exec(line)?.[1];
    if (!type) return path.basename(line.split(' ')[0] || '?');
    const sub = /--utility-sub-type=([^.\s]+)/.exec(line)?.[1];
    return sub ? `${type} ${sub}` : type;
}

// Measures the tree under root over seconds of wall time, sampling every intervalMs. Returns
// the CPU in per cent of one core, the processes and threads counted, and how many of them
// came or went meanwhile. A thread that ends between two samples loses at most one interval.
export async function treeCpu(root, seconds, intervalMs = 100) {
    const start = sampleThreads(descendants(root));
    const baseline = new Map([...start.threads].map(([k, v]) => [k, v.ns]));
    const latest = new Map(start.threads);
    const kinds = new Map();
    const kindFor = (pid) => {
        if (!kinds.has(pid)) kinds.set(pid, kindOf(pid));
        return kinds.get(pid);
    };
    for (const { pid } of start.threads.values()) kindFor(pid);
    const t0 = process.hrtime.bigint();
    const end = t0 + BigInt(Math.round(seconds * 1e9));
    const pidsSeen = new Set(descendants(root));
    const pidsAtStart = new Set(pidsSeen);
    let pidsNow = pidsAtStart;
    while (process.hrtime.bigint() < end) {
        const left = Number(end - process.hrtime.bigint()) / 1e6;
        await new Promise((r) => setTimeout(r, Math.max(1, Math.min(intervalMs, left))));
        pidsNow = new Set(descendants(root));
        for (const p of pidsNow) pidsSeen.add(p);
        const s = sampleThreads(pidsNow);
        for (const [key, t] of s.threads) {
            if (!baseline.has(key)) baseline.set(key, 0); // born during the measurement
            latest.set(key, t);
            kindFor(t.pid);
        }
    }
    const wallNs = Number(process.hrtime.bigint() - t0);
    const last = sampleThreads(pidsNow);
    for (const [key, t] of last.threads) latest.set(key, t);
    let cpuNs = 0;
    const byKind = {};
    const byThread = {};
    for (const [key, t] of latest) {
        const ns = t.ns - baseline.get(key);
        cpuNs += ns;
        const kind = kindFor(t.pid);
        byKind[kind] = (byKind[kind] ?? 0) + ns;
        const thread = `${kind}: ${t.name}`;
        byThread[thread] = (byThread[thread] ?? 0) + ns;
    }
    const share = (ns) => Number(((100 * ns) / wallNs).toFixed(3));
    for (const k of Object.keys(byKind)) byKind[k] = share(byKind[k]);
    for (const k of Object.keys(byThread)) byThread[k] = share(byThread[k]);
    const gone = [...pidsSeen].filter((p) => !pidsNow.has(p)).length;
    const came = [...pidsSeen].filter((p) => !pidsAtStart.has(p)).length;
    return {
        percent: (100 * cpuNs) / wallNs,
        // Per cent of one core by kind of process, and by its threads' names.
        byKind,
        byThread,
        // The same from the processes' clock ticks, live processes only: a coarse check.
        ticksPercent: (100 * ((last.ticks - start.ticks) / clockTick) * 1e9) / wallNs,
        seconds: wallNs / 1e9,
        processes: pidsNow.size,
        threads: latest.size,
        processesCame: came,
        processesWent: gone,
    };
}

// The kinds of process that used the most in a measurement, as "kind per-cent" with digits.
export const busiestKinds = (r, digits = 2) =>
    Object.entries(r.byKind)
        .sort((a, b) => b[1] - a[1])
        .slice(0, 3)
        .map(([k, v]) => `${k} ${v.toFixed(digits)}`)
        .join(', ');
