#!/usr/bin/env python3
# Lines of C++ per folder and the include graph between folders (the toolkit
# by group), from the #include "..." lines: python3 scripts/include-graph.py [repo]
import os, re, sys, collections
root = sys.argv[1] if len(sys.argv) > 1 else "."
dirs = ['app','config','match','remote','ui','tests','bench','fuzz']
def group(path):
    p = path.split('/')
    if p[0]=='ui' and len(p)>2 and p[1]=='toolkit':
        return 'ui/toolkit/'+p[2] if len(p)>3 else 'ui/toolkit'
    if p[0] in ('ui','tests') and len(p)>2: return p[0]+'/'+p[1]
    return p[0]
edges = collections.Counter(); lines = collections.Counter()
for d in dirs:
    for dp,_,fs in os.walk(os.path.join(root,d)):
        for f in fs:
            if not f.endswith(('.h','.cpp')): continue
            full=os.path.join(dp,f); rel=os.path.relpath(full,root)
            g=group(rel)
            txt=open(full,encoding='utf-8',errors='replace').read()
            lines[g]+=txt.count('\n')
            for m in re.finditer(r'#include "([^"]+)"',txt):
                inc=m.group(1)
                if inc.endswith('.moc'): continue
                # The test support library's headers are included from its own root.
                if inc.startswith('support/'): inc='tests/'+inc
                if '/' not in inc: tg=group(os.path.relpath(os.path.join(dp,inc),root))
                else: tg=group(inc)
                if tg!=g: edges[(g,tg)]+=1
print('== lines per folder (.h/.cpp)')
for g in sorted(lines): print(f'{lines[g]:6d}  {g}')
print('== include graph (from -> to: #includes)')
for (a,b),n in sorted(edges.items()): print(f'{a} -> {b}: {n}')
