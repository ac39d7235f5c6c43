#!/usr/bin/python3
"""The bar the default method has to clear: three outside gridders on the cases of trn_accuracy.

    bench/peers.py [BUILD] [CASES] [--densify]

BUILD: the build folder holding bench/trn_accuracy (default build-rel beside this folder's parent);
CASES: as trn_accuracy takes them (default: synth, the four real cases and the landforms).
Per case trn_accuracy dumps the contours, the grid and the true heights of the posts it scores,
and scores gradient-paths; then, on the same posts:
  Delaunay triangulation  gdal_grid -a linear on the contour vertices;
  minimum curvature       GMT surface -T0 on the contour vertices (--densify: points every post
                          interval along the lines instead);
  contour flood fill      GRASS r.surf.contour on the lines rasterised by v.to.rast, in a
                          throwaway XY location.
Prints RMSE / contour interval per method, the bar (0.9 x the best peer) and whether ours is under
it, with each peer's wall time. Needs scripts/install-deps --peers.
"""
import os
import re
import subprocess
import sys
import tempfile
import time

import numpy as np
from osgeo import gdal, ogr

gdal.UseExceptions()
HERE = os.path.dirname(os.path.abspath(__file__))
LANDS = "kettle,volcano,mesa,terrace,dunes,dolines,coastal,trough,fan,andesinv,andesflat,lowlandinv"


def read_contours(path):
    """Region (m), post step (m) and [(height m, N x 2 array m)] of a synth-contours.txt file."""
    lines, cur, rgn, step = [], None, None, None
    with open(path) as f:
        for ln in f:
            w = ln.split()
            if w[0] == "region":
                rgn = [float(v) / 1000 for v in w[1:5]]
            elif w[0] == "interval":
                step = float(w[1]) / 1000
            elif w[0] == "curve":
                cur = []
                lines.append((float(w[2]) / 1000, cur))
            else:
                cur.append((float(w[0]) / 1000, float(w[1]) / 1000))
    return rgn, step, [(h, np.array(p)) for h, p in lines]


def write_lines(path, lines):
    if os.path.exists(path):
        os.remove(path)
    ds = ogr.GetDriverByName("GPKG").CreateDataSource(path)
    ly = ds.CreateLayer("contours", geom_type=ogr.wkbLineString)
    ly.CreateField(ogr.FieldDefn("elev", ogr.OFTReal))
    for h, p in lines:
        g = ogr.Geometry(ogr.wkbLineString)
        for x, y in p:
            g.AddPoint_2D(float(x), float(y))
        f = ogr.Feature(ly.GetLayerDefn())
        f.SetField("elev", h)
        f.SetGeometry(g)
        ly.CreateFeature(f)
    ds = None


def densify(p, step):
    """The line with points added so that none is more than step from the next."""
    out = [p[:1]]
    for a, b in zip(p[:-1], p[1:]):
        n = max(1, int(np.ceil(np.hypot(*(b - a)) / step)))
        t = np.arange(1, n + 1)[:, None] / n
        out.append(a + t * (b - a))
    return np.vstack(out)


def read_raster(path):
    """Band 1, row 0 south."""
    return gdal.Open(path).ReadAsArray().astype(np.float64)[::-1]


def run(cmd, **kw):
    r = subprocess.run(cmd, **{"stdout": subprocess.PIPE, "stderr": subprocess.PIPE, **kw})
    if r.returncode:
        sys.exit(f"{cmd[0]} failed:\n{r.stderr.decode(errors='replace')}")


def triangulation(tmp, rgn, step, R, C):
    out = os.path.join(tmp, "tin.tif")
    h = step / 2  # posts are pixel centres
    run(["gdal_grid", "-q", "-a", "linear", "-zfield", "elev", "-ot", "Float64", "-txe", str(rgn[0] - h),
         str(rgn[2] + h), "-tye", str(rgn[1] - h), str(rgn[3] + h), "-outsize", str(C), str(R),
         os.path.join(tmp, "lines.gpkg"), out])
    return read_raster(out)


def surface(tmp, rgn, step, R, C, lines, dense):
    xyz = os.path.join(tmp, "pts.xyz")
    with open(xyz, "w") as f:
        for h, p in lines:
            for x, y in densify(p, step) if dense else p:
                f.write(f"{x:.3f} {y:.3f} {h:.3f}\n")
    nc, out = os.path.join(tmp, "mc.nc"), os.path.join(tmp, "mc.bin")
    # Gridline registration: the nodes are the posts.
    run(["gmt", "surface", xyz, f"-R{rgn[0]}/{rgn[2]}/{rgn[1]}/{rgn[3]}", f"-I{step}", "-T0", "-Vq", f"-G{nc}"], cwd=tmp)
    run(["gmt", "grd2xyz", nc, "-ZBLd"], stdout=open(out, "wb"), cwd=tmp)
    return np.fromfile(out, dtype=np.float64).reshape(R, C)


def flood(tmp, rgn, step, R, C):
    h, out = step / 2, os.path.join(tmp, "fill.tif")
    script = os.path.join(tmp, "fill.sh")
    with open(script, "w") as f:
        f.write(f"""set -e
v.in.ogr -o --quiet input={tmp}/lines.gpkg output=c
g.region w={rgn[0] - h} e={rgn[2] + h} s={rgn[1] - h} n={rgn[3] + h} res={step}
v.to.rast --quiet input=c type=line output=cr use=attr attribute_column=elev
r.surf.contour --quiet input=cr output=s
r.out.gdal --quiet --overwrite -c -f input=s output={out} format=GTiff type=Float64
""")
    run(["grass", "--tmp-location", "XY", "--exec", "bash", script], cwd=tmp)
    return read_raster(out)


def main():
    args = [a for a in sys.argv[1:] if not a.startswith("--")]
    dense = "--densify" in sys.argv
    build = args[0] if args else os.path.join(HERE, "..", "build-rel")
    cases = args[1] if len(args) > 1 else "synth,andes20,andes50,lowland1,lowland2," + LANDS
    with tempfile.TemporaryDirectory() as tmp:
        dump = os.path.join(tmp, "d")
        res = subprocess.run([os.path.join(build, "bench", "trn_accuracy"), "gradient-paths", cases],
                             env=dict(os.environ, ALT_DUMP=dump), check=True, capture_output=True, text=True)
        ours = {}
        for m in re.finditer(r"^(\w+): grid .* interval ([\d.]+) m.*\n.*\ngradient-paths +([\d.]+)", res.stdout, re.M):
            ours[m[1]] = (float(m[2]), float(m[3]))
        print(f"{'case':<11}{'CI m':>6}{'ours':>8}{'tin':>8}{'surface':>8}{'r.surf':>8}{'bar':>8}  pass"
              f"   {'tin s':>6}{'surf s':>7}{'fill s':>7}")
        for cn in cases.replace("landforms", LANDS).split(","):
            ci, our = ours[cn]
            rgn, step, lines = read_contours(f"{dump}-{cn}-contours.txt")
            truth = np.loadtxt(f"{dump}-{cn}-truth.txt")
            R, C = truth.shape
            write_lines(os.path.join(tmp, "lines.gpkg"), lines)
            score, secs = [], []
            for peer in (lambda: triangulation(tmp, rgn, step, R, C),
                         lambda: surface(tmp, rgn, step, R, C, lines, dense),
                         lambda: flood(tmp, rgn, step, R, C)):
                t0 = time.monotonic()
                z = peer()
                secs.append(time.monotonic() - t0)
                e = (z - truth)[np.isfinite(truth)]
                score.append(np.sqrt(np.mean(e * e)) / ci)  # a NaN out of a peer counts against it
            bar = 0.9 * np.nanmin(score)
            print(f"{cn:<11}{ci:>6g}{our / ci:>8.4f}" + "".join(f"{s:>8.4f}" for s in score) +
                  f"{bar:>8.4f}  {'yes ' if our / ci <= bar else 'NO  '}  " + "".join(f"{s:>7.1f}" for s in secs),
                  flush=True)


if __name__ == "__main__":
    main()
